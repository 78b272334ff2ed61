// Dumping draws: with dumpDrawsTo(), every drawn frame writes its stats and its whole draw list
// (what a frame without composing would draw) as text lines, textures by number, for
// bench/draw_replay.cpp and bench/fill_report.py to replay and measure. A label's draw is
// followed by a line saying what it reads and where its ink lies, for the look check
// (tools/lookcheck/textcheck.py): "t PIXELSIZE X Y W H TEXT", newlines in TEXT written \\n.
// "end" closes a frame.
#include "platform/backend/sdl/SdlUiRenderer.h"

#include <algorithm>
#include <ostream>

namespace engine {

void SdlUiRenderer::dump(long frame) {
    std::ostream& out = *dump_;
    if (dumpedTextures_.empty()) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        out << "window " << w << ' ' << h << '\n';
    }
    const auto textureId = [&](SDL_Texture* t) -> long {
        if (t == nullptr) return -1;
        const auto at = std::find(dumpedTextures_.begin(), dumpedTextures_.end(), t);
        if (at != dumpedTextures_.end()) return at - dumpedTextures_.begin();
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        dumpedTextures_.push_back(t);
        const long id = static_cast<long>(dumpedTextures_.size()) - 1;
        out << "texture " << id << ' ' << w << ' ' << h << '\n';
        return id;
    };
    if (dumpedTextures_.empty()) dumpedTextures_.push_back(nullptr);  // the header is written
    for (const Command& c : commands_)
        textureId(c.texture);
    out << "frame " << frame << " calls " << stats_.calls << " fill " << stats_.fill() << " pixels "
        << static_cast<long>(stats_.pixels) << " commands " << commands_.size() << '\n';
    auto text = texts_.begin();
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        const long id = textureId(c.texture);
        if (c.vertexCount > 0) {
            out << "g " << id << ' ' << c.vertexCount;
            for (int v = 0; v < c.vertexCount; ++v) {
                const SDL_Vertex& x = pool_[static_cast<size_t>(c.firstVertex + v)];
                out << ' ' << x.position.x << ' ' << x.position.y << ' ' << x.tex_coord.x << ' '
                    << x.tex_coord.y << ' ' << int{x.color.r} << ' ' << int{x.color.g} << ' '
                    << int{x.color.b} << ' ' << int{x.color.a};
            }
            out << '\n';
        } else {
            out << "r " << id << ' ' << c.source.x << ' ' << c.source.y << ' ' << c.source.w << ' '
                << c.source.h << ' ' << c.dest.x << ' ' << c.dest.y << ' ' << c.dest.w << ' '
                << c.dest.h << ' ' << int{c.color.r} << ' ' << int{c.color.g} << ' '
                << int{c.color.b} << ' ' << int{c.color.a} << ' ' << (c.blend ? 1 : 0) << '\n';
        }
        for (; text != texts_.end() && text->command == i; ++text) {
            out << "t " << text->pixelSize << ' ' << text->ink.x << ' ' << text->ink.y << ' '
                << text->ink.w << ' ' << text->ink.h << ' ';
            for (const char ch : text->label->text()) {
                if (ch == '\n') {
                    out << "\\n";
                } else {
                    out << ch;
                }
            }
            out << '\n';
        }
    }
    // A reader following the dump live (a pipe) sees each frame whole as soon as it is drawn.
    out << "end\n";
    out.flush();
}

}  // namespace engine
