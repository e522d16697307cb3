# Frames per second of the window back end: a scene of 100 meshes, 200 interface elements and 500
# particles against an empty clear-and-swap loop. Needs a display: run it under xvfb-run, e.g.
#   xvfb-run -a -s "-screen 0 540x960x24" ./render_bench
add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp)
target_link_libraries(render_bench PRIVATE desktop benchmark::benchmark benchmark::benchmark_main)
list(APPEND BRACKENLY_BENCHES render_bench)
# The floor of the window figures: a bare window that only clears and swaps (its start to the first
# frame and its clear-and-swap time), built with the same libraries as the game's window.
add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/BareWindow.cpp)
target_link_libraries(bare_window PRIVATE desktop)
list(APPEND BRACKENLY_BENCHES bare_window)
