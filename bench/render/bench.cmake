# Frames per second of the window back end: a scene of 100 meshes, 200 interface elements and 500
# particles against an empty clear-and-swap loop. Needs a display: run it under xvfb-run, e.g.
#   xvfb-run -a -s "-screen 0 540x960x24" ./render_bench
add_executable(render_bench ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp)
target_link_libraries(render_bench PRIVATE desktop benchmark::benchmark benchmark::benchmark_main)
list(APPEND BRACKENLY_BENCHES render_bench)
