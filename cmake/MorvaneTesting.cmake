# mv_add_test(NAME name SOURCES a.cpp ... LIBS lib ... [QT])
# One GoogleTest executable; QT gives it a test main that owns a QApplication.
# Test mains set QT_QPA_PLATFORM=offscreen and SDL_AUDIODRIVER=dummy when unset,
# so listing and running the tests never needs a display or a sound card.
function(mv_add_test)
  cmake_parse_arguments(T "QT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE mv_test_main_qt)
  else()
    target_link_libraries(${T_NAME} PRIVATE mv_test_main)
  endif()
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${T_NAME})
endfunction()

# mv_test_fixture(NAME name SOURCES a.cpp ... LIBS lib ...)
# A fixture or helper that several test executables share, compiled once into
# a small library that each of them links (not once per executable).
function(mv_test_fixture)
  cmake_parse_arguments(F "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${F_NAME} STATIC ${F_SOURCES})
  # Plain helpers: nothing for moc to find in them.
  set_target_properties(${F_NAME} PROPERTIES AUTOMOC OFF)
  target_include_directories(${F_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${F_NAME} PUBLIC ${F_LIBS} GTest::gtest GTest::gmock)
endfunction()
