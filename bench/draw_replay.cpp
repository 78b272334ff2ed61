// The reference for the window's CPU: a bare SDL2 program that replays a draw list written by
// `quillmere --dump-draws FILE` (every command of every frame, as drawing each frame in full
// would issue them) in a window of the same size, at 60 frames per second, sleeping between
// frames as the game does. Textures have the dumped sizes and a half-transparent pattern; the
// rasterizer's cost does not depend on what they show.
//     bench_draw_replay FILE
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One draw call in one of three forms, told apart when replayed: a non-empty vertex list is
// geometry, otherwise a negative texture id is a filled rectangle, and anything else copies
// `source` of the texture to `dest`.
struct Command {
    int texture = -1;
    SDL_Rect source{};
    SDL_FRect dest{};
    SDL_Color color{};
    bool blend = true;
    std::vector<SDL_Vertex> vertices;  // triangles when not empty
};

// Frames keep the file's order, and commands keep their order within a frame, so overlapping draws
// layer as they were dumped.
struct Dump {
    int width = 540, height = 960;
    std::map<int, std::pair<int, int>> textures;
    std::vector<std::vector<Command>> frames;
};

// Parses one record per line, chosen by its first word; other words are skipped. An "r" or "g"
// line belongs to the latest "frame" line, so one that comes before any frame is dropped.
Dump read(const char* path) {
    Dump d;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream s(line);
        std::string kind;
        s >> kind;
        if (kind == "window") {
            s >> d.width >> d.height;
        } else if (kind == "texture") {
            int id = 0, w = 0, h = 0;
            s >> id >> w >> h;
            d.textures[id] = {w, h};
        } else if (kind == "frame") {
            d.frames.emplace_back();
        } else if (kind == "r" && !d.frames.empty()) {
            Command c;
            // Colours are read as ints because extracting straight into a Uint8 would take a
            // single character, not a number.
            int r, g, b, a, blend;
            s >> c.texture >> c.source.x >> c.source.y >> c.source.w >> c.source.h >> c.dest.x >>
                c.dest.y >> c.dest.w >> c.dest.h >> r >> g >> b >> a >> blend;
            c.color = {Uint8(r), Uint8(g), Uint8(b), Uint8(a)};
            c.blend = blend != 0;
            d.frames.back().push_back(c);
        } else if (kind == "g" && !d.frames.empty()) {
            Command c;
            int n = 0;
            s >> c.texture >> n;
            for (int i = 0; i < n; ++i) {
                SDL_Vertex v{};
                int r, g, b, a;
                s >> v.position.x >> v.position.y >> v.tex_coord.x >> v.tex_coord.y >> r >> g >>
                    b >> a;
                v.color = {Uint8(r), Uint8(g), Uint8(b), Uint8(a)};
                c.vertices.push_back(v);
            }
            d.frames.back().push_back(c);
        }
    }
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_draw_replay FILE\n");
        return 2;
    }
    const Dump dump = read(argv[1]);
    // A file that cannot be opened also ends here, since reading it gives no lines and so no
    // frames.
    if (dump.frames.empty()) {
        std::fprintf(stderr, "bench_draw_replay: no frames in %s\n", argv[1]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // Must come before the textures are created: SDL gives each texture its scale mode from this
    // hint at creation.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window =
        SDL_CreateWindow("replay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, dump.width,
                         dump.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    if (renderer == nullptr) return 1;
    std::map<int, SDL_Texture*> textures;
    for (const auto& [id, size] : dump.textures) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, size.first, size.second);
        // Widened before multiplying, so the pixel count is not computed in int.
        std::vector<Uint32> pixels(static_cast<size_t>(size.first) * size.second);
        // Bands run along the whole buffer and repeat every 21 pixels: indices 0 to 6 take the
        // first value, 7 to 20 the second.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (i / 7) % 3 == 0 ? 0xFFC08040u : 0x80FFFFFFu;
        SDL_UpdateTexture(t, nullptr, pixels.data(), size.first * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures[id] = t;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto now = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    double deadline = now();
    for (const auto& frame : dump.frames) {
        // Events are drained and ignored, so the replay runs through all its frames.
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) {
        }
        SDL_SetRenderDrawColor(renderer, 7, 7, 13, 255);
        SDL_RenderClear(renderer);
        // Applies to draws without a texture; textures carry their own blend mode.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (const Command& c : frame) {
            SDL_Texture* t = c.texture >= 0 ? textures[c.texture] : nullptr;
            if (!c.vertices.empty()) {
                // Colour and alpha mods stay on a texture between draws, so an earlier copy's tint
                // is cleared here and the vertex colours alone tint the triangles.
                if (t) SDL_SetTextureColorMod(t, 255, 255, 255), SDL_SetTextureAlphaMod(t, 255);
                // With no index list, each three vertices in order form a triangle.
                SDL_RenderGeometry(renderer, t, c.vertices.data(), int(c.vertices.size()), nullptr,
                                   0);
            } else if (t == nullptr) {
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer, &c.dest);
            } else {
                SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(t, c.color.a);
                SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_RenderCopyF(renderer, t, &c.source, &c.dest);
            }
        }
        SDL_RenderPresent(renderer);
        // On time, the deadline moves by exactly one frame, so sleep errors do not add up: from
        // 10.000 s with the clock at 10.005, it becomes 10.0167. When late, with the clock at
        // 10.030, it restarts from there, and no burst of frames follows to catch up.
        deadline = std::max(deadline + 1.0 / 60, now());
        const double wait = deadline - now();
        // Rounds to whole milliseconds, so 11.7 ms sleeps 12. The test also keeps a negative wait
        // from reaching the unsigned cast.
        if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000 + 0.5));
    }
    // Textures belong to the renderer, so they go before it.
    for (auto& [id, t] : textures)
        SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
