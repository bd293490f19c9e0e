if(TARGET engine_physics AND TARGET engine_nav)
  quorrin_bench(bench_physics
    SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/physics/physics_bench.cpp
    DEPS engine_nav engine_physics engine_core)
endif()
