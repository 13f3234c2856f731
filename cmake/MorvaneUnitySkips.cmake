# Files compiled alone in a unity build: each defines a helper (or meets a
# Qt keyword macro) that clashes with another file of its target when both
# are compiled as one.
function(mv_compile_alone target source)
  if(TARGET ${target})
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()

mv_compile_alone(mv_asset_tools ${CMAKE_SOURCE_DIR}/creators/reg_vantor.cpp)
mv_compile_alone(mv_asset_tools ${CMAKE_SOURCE_DIR}/creators/tileset_creator.cpp)
mv_compile_alone(mv_assetgen ${CMAKE_SOURCE_DIR}/tools/assetgen/mine_map.cpp)
mv_compile_alone(mv_assetgen ${CMAKE_SOURCE_DIR}/tools/assetgen/village_map.cpp)
mv_compile_alone(mv_combat ${CMAKE_SOURCE_DIR}/combat/enemy_turn.cpp)
mv_compile_alone(mv_creators_window ${CMAKE_SOURCE_DIR}/creators/misc_creators_enemies.cpp)
mv_compile_alone(mv_formats ${CMAKE_SOURCE_DIR}/formats/field_rules.cpp)
mv_compile_alone(mv_formats ${CMAKE_SOURCE_DIR}/formats/vantor_file.cpp)
mv_compile_alone(mv_game_window ${CMAKE_SOURCE_DIR}/combat/battle_screen.cpp)
mv_compile_alone(mv_game_window ${CMAKE_SOURCE_DIR}/player/main_items.cpp)
mv_compile_alone(mv_game_window ${CMAKE_SOURCE_DIR}/player/main_panels.cpp)
mv_compile_alone(mv_game_window ${CMAKE_SOURCE_DIR}/player/main_stats.cpp)
mv_compile_alone(mv_game_window ${CMAKE_SOURCE_DIR}/state/welcome_window.cpp)
mv_compile_alone(mv_level_maker ${CMAKE_SOURCE_DIR}/editor/map/level_maker_tiles.cpp)
mv_compile_alone(mv_pixwright_ui ${CMAKE_SOURCE_DIR}/pixwright/pixwright_operations.cpp)
mv_compile_alone(mv_platform ${CMAKE_SOURCE_DIR}/platform/media/sound_effect_cache.cpp)
mv_compile_alone(mv_player ${CMAKE_SOURCE_DIR}/player/ground_pickup.cpp)
mv_compile_alone(mv_player ${CMAKE_SOURCE_DIR}/player/item_use.cpp)
mv_compile_alone(mv_state ${CMAKE_SOURCE_DIR}/state/value_of.cpp)
# The X library's header defines None, Status and the like as macros.
mv_compile_alone(mv_soak_actions ${CMAKE_SOURCE_DIR}/tools/soak/key_names.cpp)
# The test main alone, apart from the helpers of its library: a test program
# with a main of its own (the desktop ones) links those helpers without it.
mv_compile_alone(mv_test_main_qt ${CMAKE_SOURCE_DIR}/tests/support/test_main_qt.cpp)
