// The reference for the window's start-up: a bare SDL2 program that opens a window and a
// renderer the way the game does (same size, hints and flags), clears and presents --frames
// frames (1 by default) and quits; with QUILLMERE_PRESENT_CLOCK set it prints when it first
// presented, on the monotonic clock. bench/process_bench.py times it beside `quillmere --frames 1`.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int main(int argc, char** argv) {
    int frames = 1;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[i + 1]);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 1;
    }
    for (int f = 0; f < frames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
        }
        SDL_SetRenderDrawColor(renderer, 7, 7, 13, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        // As the game reports it (QUILLMERE_PRESENT_CLOCK): bench/process_bench.py reads it.
        if (f == 0 && std::getenv("QUILLMERE_PRESENT_CLOCK") != nullptr) {
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            std::fprintf(stderr, "first present at %.6f\n",
                         static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
