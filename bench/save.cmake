quorrin_bench(bench_save SOURCES ${QUORRIN_SOURCE_DIR}/bench/save/save_bench.cpp DEPS game_save)
# The typical record is shared with the save tests.
target_include_directories(bench_save PRIVATE ${QUORRIN_SOURCE_DIR}/tests)
