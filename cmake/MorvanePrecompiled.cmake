# Precompiled headers: the standard library's, the toolkit's and GoogleTest's
# headers are parsed once a build into a precompiled header, not once a unity
# batch. A precompiled header serves only targets compiled with the same
# options, so there is one per kind of target, made by one of them and reused
# by the others of its kind:
#   - the tests and their fixtures (all in tests/, see tests/CMakeLists.txt):
#     made by mv_test_main, with GoogleTest and the widgets;
#   - the libraries of windows (they link Qt6::Widgets): made by
#     mv_platform_widgets;
#   - the libraries of rules (Qt6::Gui, no widgets): made by mv_state.
# A target of another kind, or with options of its own (mv_platform with its
# sound libraries' flags, mv_formats without Qt), compiles without one.
# -DMORVANE_PCH=OFF compiles every target without them.
option(MORVANE_PCH "Precompile the standard library's and the toolkit's headers" ON)

set(MORVANE_PCH_STD
  <algorithm> <array> <cstdint> <cstring> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <set> <span> <string> <string_view> <system_error> <utility> <vector>)
set(MORVANE_PCH_GUI
  <QByteArray> <QColor> <QImage> <QPainter> <QString>)
set(MORVANE_PCH_WIDGETS
  <QAction> <QApplication> <QCheckBox> <QComboBox> <QFrame> <QGroupBox> <QKeyEvent>
  <QLabel> <QLineEdit> <QListWidget> <QMenu> <QMenuBar> <QMouseEvent> <QPlainTextEdit>
  <QPushButton> <QRadioButton> <QScrollBar> <QTimer> <QWidget>)
set(MORVANE_PCH_TESTS <gtest/gtest.h> <gmock/gmock.h>)

# mv_precompile(<target> HEADERS <headers>...)
# <target> makes a precompiled header of <headers> and compiles with it.
function(mv_precompile target)
  cmake_parse_arguments(P "" "" "HEADERS" ${ARGN})
  if(MORVANE_PCH)
    target_precompile_headers(${target} PRIVATE ${P_HEADERS})
  endif()
endfunction()

# mv_reuse_precompiled(<owner> <targets>...)
# Each of <targets> compiles with <owner>'s precompiled header: they must be
# compiled with the same options as <owner> (the same Qt modules, GoogleTest
# or not, the same optimisation); another include folder or a definition the
# headers do not use is fine.
function(mv_reuse_precompiled owner)
  if(NOT MORVANE_PCH)
    return()
  endif()
  foreach(target ${ARGN})
    if(NOT TARGET ${target} OR target STREQUAL owner)
      continue()
    endif()
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_precompile_headers(${target} REUSE_FROM ${owner})
    endif()
  endforeach()
endfunction()

# The targets in <dir> and the folders below it.
function(mv_targets_below dir out)
  get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
  get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    mv_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

if(MORVANE_PCH)
  # The compiler cache keeps working with precompiled headers (its manual's
  # "Precompiled headers", with the sloppiness set where CMakeLists.txt
  # starts it): gcc names the header when preprocessing, clang leaves the
  # build time out of the header.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  endif()
endif()

# mv_precompile_all()
# Called once every target exists: gives each kind of target its header.
function(mv_precompile_all)
  if(NOT MORVANE_PCH)
    return()
  endif()
  mv_precompile(mv_platform_widgets HEADERS ${MORVANE_PCH_STD} ${MORVANE_PCH_GUI} ${MORVANE_PCH_WIDGETS})
  mv_reuse_precompiled(mv_platform_widgets
    mv_game_window mv_level_maker mv_creators_window mv_asset_tools mv_pixwright_ui)
  mv_precompile(mv_state HEADERS ${MORVANE_PCH_STD} ${MORVANE_PCH_GUI})
  mv_reuse_precompiled(mv_state
    mv_world mv_events mv_player mv_combat mv_editor_map mv_editor_objects mv_editor_events
    mv_creators mv_pixwright_rules mv_assetgen)
  # Every target in tests/: libraries, fixtures and test programs alike.
  mv_precompile(mv_test_main HEADERS ${MORVANE_PCH_STD} ${MORVANE_PCH_GUI} ${MORVANE_PCH_WIDGETS}
                ${MORVANE_PCH_TESTS})
  # They are all compiled alike: each links the widgets and GoogleTest.
  mv_targets_below(${CMAKE_SOURCE_DIR}/tests test_targets)
  foreach(target ${test_targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      target_link_libraries(${target} PRIVATE Qt6::Widgets GTest::gtest GTest::gmock)
    endif()
  endforeach()
  mv_reuse_precompiled(mv_test_main ${test_targets})
endfunction()
