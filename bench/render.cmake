# Drawing speed; opens a window, so run it under xvfb-run on a machine without a display.
quorrin_bench(bench_render
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/render/render_bench.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../tests/engine/render/demo_scene.cpp
  DEPS engine_gl)
target_include_directories(bench_render PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../tests/engine/render)
