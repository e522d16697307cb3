add_executable(core_bench ${CMAKE_CURRENT_LIST_DIR}/CoreBench.cpp)
target_link_libraries(core_bench PRIVATE core benchmark::benchmark benchmark::benchmark_main)
target_compile_definitions(core_bench PRIVATE BRACKENLY_ASSETS_DIR="${BRACKENLY_ASSETS_DIR}")
list(APPEND BRACKENLY_BENCHES core_bench)
