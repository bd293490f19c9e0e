quorrin_bench(bench_ui SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui/ui_bench.cpp DEPS engine_ui)
