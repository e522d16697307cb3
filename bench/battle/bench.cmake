# The battlefield's frame cost and the built-in player's speed.
add_executable(battle_bench ${CMAKE_CURRENT_LIST_DIR}/BattleBench.cpp)
target_link_libraries(battle_bench PRIVATE scene benchmark::benchmark benchmark::benchmark_main)
target_include_directories(battle_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(battle_bench PRIVATE BRACKENLY_ASSETS_DIR="${BRACKENLY_ASSETS_DIR}"
                                                BRACKENLY_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
list(APPEND BRACKENLY_BENCHES battle_bench)
