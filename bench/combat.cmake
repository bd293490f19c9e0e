# A frame of the real world with a crowd of spells in flight.
quorrin_bench(bench_combat SOURCES ${CMAKE_CURRENT_LIST_DIR}/combat/spell_bench.cpp DEPS quorrin_game)
# A frame of the real world with a hundred live enemies chasing and wandering.
quorrin_bench(bench_enemies SOURCES ${CMAKE_CURRENT_LIST_DIR}/combat/enemy_bench.cpp DEPS quorrin_game)
# A frame of a hundred enemies fighting the player with a tornado over twenty of them.
quorrin_bench(bench_fight SOURCES ${CMAKE_CURRENT_LIST_DIR}/combat/fight_bench.cpp DEPS quorrin_game)
