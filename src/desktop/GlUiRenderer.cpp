#include "desktop/GlUiRenderer.h"

#include "desktop/GlShaders.h"
#include "engine/ui/texture/TextureRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace orrivex::desktop {

using engine::Vec2;
namespace {

const engine::ui::UiMaterialParam* Param(const engine::ui::UiDrawCommand& c, const char* name) {
    for (const auto& p : c.parameters)
        if (p.name == name) return &p;
    return nullptr;
}

} // namespace

GlUiRenderer::~GlUiRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

bool GlUiRenderer::Init(std::string& error) {
    if (!plain_.Build("interface", shaders::UiVertex, shaders::UiFragment, error)) return false;
    if (!mask_.Build("interface circle mask", shaders::UiVertex, shaders::UiCircleMaskFragment, error)) return false;
    if (!solid_.Build("interface solid", shaders::UiVertex, shaders::UiSolidFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(engine::ui::UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::ui::UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::ui::UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::ui::UiVertex, r)));
    glBindVertexArray(0);
    return true;
}

int GlUiRenderer::Draw(const engine::ui::UiDrawList& list, GlTextureCache& textures, int width, int height) {
    if (list.commands.empty() || list.vertices.empty() || list.indices.empty()) return 0;
    glBindVertexArray(vao_);
    // Fresh stores each frame, grown as needed, so the driver never waits on last frame's draws.
    const size_t vBytes = list.vertices.size() * sizeof(engine::ui::UiVertex);
    const size_t iBytes = list.indices.size() * sizeof(uint32_t);
    vboBytes_ = std::max(vboBytes_, vBytes);
    iboBytes_ = std::max(iboBytes_, iBytes);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vBytes), list.vertices.data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(iboBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(iBytes), list.indices.data());

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha in; the destination's alpha keeps its coverage so a screenshot stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    // The list is laid out for its own screen size; a different target stretches it to fit.
    const Vec2 screen(float(list.screenWidth > 0 ? list.screenWidth : width),
                      float(list.screenHeight > 0 ? list.screenHeight : height));
    const float sx = float(width) / screen.x, sy = float(height) / screen.y;
    GlProgram* current = nullptr;
    bool scissor = false;
    int calls = 0;
    auto valid = [&](const engine::ui::UiDrawCommand& c) {
        return c.indexCount > 0 && size_t(c.firstIndex) + c.indexCount <= list.indices.size();
    };
    const size_t count = list.commands.size();
    for (size_t i = 0; i < count;) {
        const engine::ui::UiDrawCommand& c = list.commands[i];
        if (!valid(c)) {
            ++i;
            continue;
        }
        const bool masked = c.material == "UiCircleMask";
        const Hole hole = ClearMiddle(list, c, textures, sx, sy);
        // Neighbours drawn the same way whose indices follow on go out in one draw: an interface
        // of many small plain elements costs a few draws, not one each.
        uint32_t indexCount = c.indexCount;
        size_t next = i + 1;
        while (!masked && hole.Empty() && next < count) {
            const engine::ui::UiDrawCommand& n = list.commands[next];
            if (!valid(n) || n.material == "UiCircleMask" || n.textureId != c.textureId || !(n.clip == c.clip) ||
                n.firstIndex != c.firstIndex + indexCount || !ClearMiddle(list, n, textures, sx, sy).Empty())
                break;
            indexCount += n.indexCount;
            ++next;
        }
        i = next;

        // Elements without a picture sample the white texel, which gives back their colour unchanged:
        // they skip the texture read, a good part of a software rasteriser's cost for the large
        // untextured panels and the blocker behind the screens.
        const GLuint texture = textures.Get(c.textureId);
        const bool solid = !masked && solidWithoutPicture && texture == textures.white();
        GlProgram* program = masked ? &mask_ : solid ? &solid_ : &plain_;
        if (program != current) {
            current = program;
            current->Use();
            current->Set("uScreen", screen);
            current->Set("uTexture", 0);
        }
        if (masked) {
            const auto* centre = Param(c, "_Center");
            const auto* radius = Param(c, "_Radius");
            const Vec2 at = centre ? Vec2(centre->value) : Vec2(-100.0f);
            const float r = radius ? radius->value.x : 0.0f;
            mask_.Set("uCenter", at);
            mask_.Set("uRadius", r);
            if (splitCircleMask && !c.clip.enabled) {
                calls += DrawMaskSplit(c, texture, solidWithoutPicture && texture == textures.white(), at, r, screen,
                                       width, height);
                current = &mask_;
                glDisable(GL_SCISSOR_TEST);
                scissor = false;
                continue;
            }
        }
        if (!hole.Empty()) {
            // Around the picture's clear middle only: there it would leave the pixels as they are.
            calls += DrawAround(c, texture, {hole.x0, hole.y0, hole.x1, hole.y1}, *program, nullptr, width, height);
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
            continue;
        }
        if (c.clip.enabled) {
            if (!scissor) glEnable(GL_SCISSOR_TEST);
            scissor = true;
            const int x = int(std::floor(c.clip.x * sx)), y = int(std::floor(c.clip.y * sy));
            const int w = int(std::ceil((c.clip.x + c.clip.width) * sx)) - x;
            const int h = int(std::ceil((c.clip.y + c.clip.height) * sy)) - y;
            glScissor(x, y, std::max(w, 0), std::max(h, 0));
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST);
            scissor = false;
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(c.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

int GlUiRenderer::DrawMaskSplit(const engine::ui::UiDrawCommand& c, GLuint texture, bool solid, Vec2 centre,
                                float radius, Vec2 screen, int width, int height) {
    // The mask's shader, in window pixels f (gl_FragCoord) and the list's screen W x H:
    // p = ((f.x + (H - W) / 2) / H, f.y / H), fully dimmed where |p - centre| >= radius + 1.5 / H. Outside
    // a square of that reach around the centre, two pixels wider, it gives the element's own colour:
    // drawn there by the element's plain shader, the same bytes for less.
    const float reach = std::max(radius * screen.y + 1.5f, 0.0f) + 2.0f;
    const float cx = centre.x * screen.y - (screen.y - screen.x) * 0.5f, cy = centre.y * screen.y;
    auto pixel = [](float v, int most) { return int(std::clamp(v, 0.0f, float(most))); };
    const int x0 = pixel(std::floor(cx - reach), width), x1 = pixel(std::ceil(cx + reach), width);
    const int y0 = pixel(std::floor(cy - reach), height), y1 = pixel(std::ceil(cy + reach), height);
    GlProgram& plain = solid ? solid_ : plain_;
    plain.Use();
    plain.Set("uScreen", screen);
    plain.Set("uTexture", 0);
    const int calls = DrawAround(c, texture, {x0, y0, x1, y1}, plain, &mask_, width, height);
    mask_.Use();
    return calls;
}

int GlUiRenderer::DrawAround(const engine::ui::UiDrawCommand& c, GLuint texture, const Hole& hole, GlProgram& around,
                             GlProgram* inside, int width, int height) {
    struct Part {
        int x0, y0, x1, y1;
        GlProgram* program;
    };
    const Part parts[] = {{0, 0, width, hole.y0, &around},
                          {0, hole.y1, width, height, &around},
                          {0, hole.y0, hole.x0, hole.y1, &around},
                          {hole.x1, hole.y0, width, hole.y1, &around},
                          {hole.x0, hole.y0, hole.x1, hole.y1, inside}};
    glEnable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, texture);
    int calls = 0;
    for (const Part& p : parts) {
        if (!p.program || p.x1 <= p.x0 || p.y1 <= p.y0) continue;
        p.program->Use(); // uniforms stay with the program
        glScissor(p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
        glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(c.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    around.Use();
    return calls;
}

GlUiRenderer::Hole GlUiRenderer::ClearMiddle(const engine::ui::UiDrawList& list, const engine::ui::UiDrawCommand& c,
                                             GlTextureCache& textures, float sx, float sy) {
    // One rectangle of a picture, its uv following x and y alone (no turn, no clip, no material).
    const engine::TextureRegistry* registry = engine::TextureRegistry::Instance;
    if (!skipClearMiddles || !registry || c.indexCount != 6 || c.clip.enabled || !c.material.empty() ||
        c.textureId == engine::TextureRegistry::None || size_t(c.firstIndex) + 6 > list.indices.size())
        return {};
    const engine::Image* image = registry->Get(c.textureId);
    if (!image || image->empty() || textures.Get(c.textureId) == textures.white()) return {};
    const uint32_t* index = &list.indices[c.firstIndex];
    for (int k = 0; k < 6; ++k)
        if (index[k] >= list.vertices.size()) return {};
    const engine::ui::UiVertex& first = list.vertices[index[0]];
    float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
    for (int k = 0; k < 6; ++k) {
        const Vec2 p = list.vertices[index[k]].position;
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (!(x1 > x0) || !(y1 > y0)) return {};
    float u0 = 0.0f, u1 = 0.0f, v0 = 0.0f, v1 = 0.0f;
    bool seen[4] = {};
    for (int k = 0; k < 6; ++k) {
        const engine::ui::UiVertex& v = list.vertices[index[k]];
        const bool left = v.position.x == x0, bottom = v.position.y == y0;
        if (!(left || v.position.x == x1) || !(bottom || v.position.y == y1)) return {};
        float& u = left ? u0 : u1;
        float& w = bottom ? v0 : v1;
        const int ui = left ? 0 : 1, vi = bottom ? 2 : 3;
        if (seen[ui] && u != v.uv.x) return {};
        if (seen[vi] && w != v.uv.y) return {};
        u = v.uv.x, w = v.uv.y, seen[ui] = seen[vi] = true;
    }
    if (u0 == u1 || v0 == v1) return {};

    // The clear square around the middle of what the rectangle shows, in texels (cached per picture).
    const uint32_t version = registry->Version(c.textureId);
    const float key[4] = {u0, u1, v0, v1};
    ClearSquare* square = nullptr;
    for (ClearSquare& q : clearSquares_)
        if (q.texture == c.textureId && q.version == version && std::equal(key, key + 4, q.uv)) square = &q;
    if (!square) {
        if (clearSquares_.size() > 256) clearSquares_.clear();
        ClearSquare q{c.textureId, version, {u0, u1, v0, v1}, 0, 0, -1};
        const int w = image->width(), h = image->height();
        q.s = int(std::floor((u0 + u1) * 0.5f * float(w)));
        q.t = int(std::floor((v0 + v1) * 0.5f * float(h)));
        auto clear = [&](int k) {
            if (q.s - k < 0 || q.t - k < 0 || q.s + k >= w || q.t + k >= h) return false;
            for (int t = q.t - k; t <= q.t + k; ++t)
                for (int s = q.s - k; s <= q.s + k; ++s)
                    if (image->pixels()[(size_t(t) * size_t(w) + size_t(s)) * 4 + 3] != 0) return false;
            return true;
        };
        int lo = -1, hi = std::min(w, h);
        while (hi - lo > 1) { // the largest clear half-side: squares grow with it, so a bisection finds it
            const int mid = (lo + hi) / 2;
            (clear(mid) ? lo : hi) = mid;
        }
        q.half = lo;
        clearSquares_.push_back(q);
        square = &clearSquares_.back();
    }
    if (square->half < 2) return {};
    // Linear filtering reads the two texels either side of a sample: at texel coordinates [a + 1, b]
    // both lie in the clear texels [a, b]. Those coordinates' pixels, a pixel further in, are left out.
    const float a = float(square->s - square->half) + 1.0f, b = float(square->s + square->half);
    const float c0 = float(square->t - square->half) + 1.0f, c1 = float(square->t + square->half);
    auto along = [](float texel, int size, float t0, float t1, float p0, float p1) {
        return p0 + (texel / float(size) - t0) / (t1 - t0) * (p1 - p0);
    };
    const float hx0 = along(a, image->width(), u0, u1, x0, x1) * sx,
                hx1 = along(b, image->width(), u0, u1, x0, x1) * sx;
    const float hy0 = along(c0, image->height(), v0, v1, y0, y1) * sy,
                hy1 = along(c1, image->height(), v0, v1, y0, y1) * sy;
    // Pixels whose centres lie a pixel inside: from ceil(lo + 0.5) to floor(hi - 1.5), both included.
    Hole hole{int(std::ceil(std::min(hx0, hx1) + 0.5f)), int(std::ceil(std::min(hy0, hy1) + 0.5f)),
              int(std::floor(std::max(hx0, hx1) - 1.5f)) + 1, int(std::floor(std::max(hy0, hy1) - 1.5f)) + 1};
    // Small holes are not worth the extra draws.
    if (hole.x1 - hole.x0 < 8 || hole.y1 - hole.y0 < 8) return {};
    return hole;
}

} // namespace orrivex::desktop
