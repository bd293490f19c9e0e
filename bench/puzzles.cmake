# The tangram board with every piece of the world on it: the slot test, a dragging frame and the
# pieces' pictures painted again for a new window size.
quorrin_bench(bench_puzzles SOURCES ${CMAKE_CURRENT_LIST_DIR}/puzzles/puzzles_bench.cpp DEPS quorrin_game)
