# mv_window_folder(WINDOW <library> PATTERN <regex> NAME <name> LINKS <libs>...)
# A folder of a subsystem that a window serving several subsystems belongs
# to: its plain rules (every .cpp whose path does not match PATTERN) become
# library mv_<name>; the files matching PATTERN define methods of the window
# and go into its library WINDOW.
function(mv_window_folder)
  cmake_parse_arguments(F "" "WINDOW;PATTERN;NAME" "LINKS" ${ARGN})
  file(GLOB rules CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(window ${rules})
  list(FILTER rules EXCLUDE REGEX "${F_PATTERN}")
  list(FILTER window INCLUDE REGEX "${F_PATTERN}")
  # Until the folder has rules of its own the library is only a name to link.
  if(rules)
    add_library(mv_${F_NAME} STATIC ${rules})
    set(scope PUBLIC)
  else()
    add_library(mv_${F_NAME} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(mv_${F_NAME} ${scope} ${CMAKE_SOURCE_DIR})
  target_link_libraries(mv_${F_NAME} ${scope} ${F_LINKS})
  target_sources(${F_WINDOW} PRIVATE ${window})
  target_link_libraries(${F_WINDOW} PUBLIC mv_${F_NAME})
endfunction()

# mv_game_window_folder(NAME <name> LINKS <libs>...)
# A folder of a subsystem the game window serves: its main_*.cpp files define
# methods of the game window and go into mv_game_window.
function(mv_game_window_folder)
  cmake_parse_arguments(F "" "NAME" "LINKS" ${ARGN})
  mv_window_folder(WINDOW mv_game_window PATTERN "/main_[^/]*\\.cpp$" NAME ${F_NAME} LINKS ${F_LINKS})
endfunction()

# mv_level_maker_folder(NAME <name> LINKS <libs>...)
# A folder of a subsystem the level editor window serves: its
# level_maker*.cpp files define methods of LevelMaker and go into
# mv_level_maker.
function(mv_level_maker_folder)
  cmake_parse_arguments(F "" "NAME" "LINKS" ${ARGN})
  mv_window_folder(WINDOW mv_level_maker PATTERN "/level_maker[^/]*\\.cpp$" NAME ${F_NAME} LINKS ${F_LINKS})
endfunction()

# mv_folder_tests(PREFIX <prefix> LIBS <libs>...)
# One test executable <prefix>_<stem>_test per test_<stem>.cpp of the current
# folder. Fixtures come in LIBS, as libraries made with mv_test_fixture.
function(mv_folder_tests)
  cmake_parse_arguments(T "" "PREFIX" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  foreach(test_source ${tests})
    get_filename_component(stem ${test_source} NAME_WE)
    string(REGEX REPLACE "^test_" "" stem ${stem})
    mv_add_test(NAME ${T_PREFIX}_${stem}_test
                SOURCES ${test_source}
                LIBS ${T_LIBS} QT)
  endforeach()
endfunction()
