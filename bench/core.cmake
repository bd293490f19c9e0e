quorrin_bench(bench_core
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/core/frame_bench.cpp
  DEPS engine_core engine_tween)
