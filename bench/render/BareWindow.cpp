// The floor of the window figures: a program that opens an SDL2 window with a GL ES 3 context as the
// game asks for it, clears it and swaps, and nothing else. It prints the time from its start to the
// first frame on screen and the time of one clear-and-swap (finished before the next), so that the
// game's start and frame rate can be set against them on the same display.
//   xvfb-run -a -s "-screen 0 540x960x24" ./bare_window [FRAMES] [WIDTH HEIGHT]
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int width = argc > 3 ? std::atoi(argv[2]) : 540;
    const int height = argc > 3 ? std::atoi(argv[3]) : 960;

    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);

    auto frame = [&](int i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        glClearColor(0.1f, 0.1f * float(i % 2), 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        glFinish();
    };
    frame(0);
    const double first = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::vector<double> times;
    for (int i = 1; i <= frames; ++i) {
        const auto t0 = Clock::now();
        frame(i);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("First frame shown %.1f ms after the start\n", first);
    std::printf("Clear and swap %.3f ms a frame (median of %d)\n", times[times.size() / 2], frames);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
