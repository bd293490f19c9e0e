quorrin_bench(bench_save SOURCES ${QUORRIN_SOURCE_DIR}/bench/save/save_bench.cpp DEPS game_save)
