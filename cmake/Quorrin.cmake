# quorrin_module(NAME SOURCES ... [DEPS ...]) -- a static library for one engine or game module.
function(quorrin_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${QUORRIN_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(QUORRIN_DEV)
    target_compile_definitions(${name} PUBLIC QUORRIN_DEV=1)
  endif()
endfunction()

# quorrin_test(NAME SOURCES ... DEPS ... [LABELS ...] [XVFB]) -- one GoogleTest executable,
# each test case registered with CTest so the suite runs in parallel.
function(quorrin_test name)
  cmake_parse_arguments(ARG "XVFB" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QUORRIN_TEST_DATA_DIR="${QUORRIN_DATA_DIR}"
    QUORRIN_TEST_SOURCE_DIR="${QUORRIN_SOURCE_DIR}")
  set(props ENVIRONMENT "QUORRIN_DATA=${QUORRIN_DATA_DIR}")
  if(ARG_LABELS)
    list(APPEND props LABELS "${ARG_LABELS}")
  endif()
  if(ARG_XVFB)
    # Tests that open a window run under a virtual X server; each test gets its own.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ${props} RUN_SERIAL FALSE)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR
      xvfb-run -a -s "-screen 0 1280x720x24")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
  endif()
endfunction()

# quorrin_subsystem(USES folder... SOURCES file... [LIBS target...]) -- a folder of game/ adds its
# sources to the game library. USES names the other game folders its files may include (core and
# save are always allowed); the layer test (ctest -R layers) refuses any other include and any
# cycle between folders.
function(quorrin_subsystem)
  cmake_parse_arguments(ARG "" "" "USES;SOURCES;LIBS" ${ARGN})
  target_sources(quorrin_game PRIVATE ${ARG_SOURCES})
  if(ARG_LIBS)
    target_link_libraries(quorrin_game PUBLIC ${ARG_LIBS})
  endif()
endfunction()
