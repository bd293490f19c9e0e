# The real game in a window, for bench/window_fps.sh.
add_executable(bench_window_fps ${CMAKE_CURRENT_LIST_DIR}/game/window_fps.cpp)
target_link_libraries(bench_window_fps PRIVATE quorrin_game engine_gl engine_ui)
# The real world headless: a frame after Play and the launch.
quorrin_bench(bench_world SOURCES ${CMAKE_CURRENT_LIST_DIR}/game/world_bench.cpp DEPS quorrin_game engine_ui)
