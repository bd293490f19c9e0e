# The real game through its composition root, headless.
quorrin_bench(bench_game SOURCES ${CMAKE_CURRENT_LIST_DIR}/game/game_bench.cpp DEPS quorrin_game)
