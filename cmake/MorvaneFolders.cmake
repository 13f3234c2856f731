# mv_game_window_folder(NAME <name> LINKS <libs>...)
# A folder of a subsystem the game window serves: its plain rules (every .cpp
# not named main_*.cpp) become library mv_<name>; its main_*.cpp files define
# methods of the game window and go into mv_game_window.
function(mv_game_window_folder)
  cmake_parse_arguments(F "" "NAME" "LINKS" ${ARGN})
  file(GLOB rules CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(window ${rules})
  list(FILTER rules EXCLUDE REGEX "/main_[^/]*\\.cpp$")
  list(FILTER window INCLUDE REGEX "/main_[^/]*\\.cpp$")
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
  target_sources(mv_game_window PRIVATE ${window})
  target_link_libraries(mv_game_window PUBLIC mv_${F_NAME})
endfunction()

# mv_folder_tests(PREFIX <prefix> LIBS <libs>... [SUPPORT <extra sources>...])
# One test executable <prefix>_<stem>_test per test_<stem>.cpp of the current
# folder; every other .cpp there, and SUPPORT, are fixtures compiled into each.
function(mv_folder_tests)
  cmake_parse_arguments(T "" "PREFIX" "LIBS;SUPPORT" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER support EXCLUDE REGEX "/test_[^/]*\\.cpp$")
  foreach(test_source ${tests})
    get_filename_component(stem ${test_source} NAME_WE)
    string(REGEX REPLACE "^test_" "" stem ${stem})
    mv_add_test(NAME ${T_PREFIX}_${stem}_test
                SOURCES ${test_source} ${support} ${T_SUPPORT}
                LIBS ${T_LIBS} QT)
  endforeach()
endfunction()

# mv_level_maker_folder(NAME <name> LINKS <libs>...)
# A folder of a subsystem the level editor window serves: its plain rules
# (every .cpp not named level_maker*.cpp) become library mv_<name>; its
# level_maker*.cpp files define methods of LevelMaker and go into
# mv_level_maker.
function(mv_level_maker_folder)
  cmake_parse_arguments(F "" "NAME" "LINKS" ${ARGN})
  file(GLOB rules CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(window ${rules})
  list(FILTER rules EXCLUDE REGEX "/level_maker[^/]*\\.cpp$")
  list(FILTER window INCLUDE REGEX "/level_maker[^/]*\\.cpp$")
  if(rules)
    add_library(mv_${F_NAME} STATIC ${rules})
    set(scope PUBLIC)
  else()
    add_library(mv_${F_NAME} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(mv_${F_NAME} ${scope} ${CMAKE_SOURCE_DIR})
  target_link_libraries(mv_${F_NAME} ${scope} ${F_LINKS})
  target_sources(mv_level_maker PRIVATE ${window})
  target_link_libraries(mv_level_maker PUBLIC mv_${F_NAME})
endfunction()
