# Frames with fifty live particle effects; the drawing half opens a window (run under xvfb-run).
quorrin_bench(bench_effects SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/effects/effects_bench.cpp DEPS quorrin_game engine_gl)
