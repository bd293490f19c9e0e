# Launching the real world headless, with and without the data folder's caches.
quorrin_bench(bench_launch SOURCES ${CMAKE_CURRENT_LIST_DIR}/game/launch_bench.cpp DEPS quorrin_game)
# The real game through its composition root, headless.
quorrin_bench(bench_game SOURCES ${CMAKE_CURRENT_LIST_DIR}/game/game_bench.cpp DEPS quorrin_game)
# Building the walking map of the real world again, from the scene and from the cache.
quorrin_bench(bench_walking_map SOURCES ${CMAKE_CURRENT_LIST_DIR}/game/walking_map_bench.cpp DEPS quorrin_game)
