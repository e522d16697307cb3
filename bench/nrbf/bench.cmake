# A timing program rather than a Google Benchmark: scripts/bench.sh runs it beside MonoRead.cs (the
# platform's own reader under Mono) on the same files, with the same method.
add_executable(old_file_read ${CMAKE_CURRENT_LIST_DIR}/OldFileRead.cpp)
target_link_libraries(old_file_read PRIVATE engine_nrbf)
list(APPEND BRACKENLY_BENCHES old_file_read)
