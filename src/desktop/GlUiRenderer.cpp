#include "desktop/GlUiRenderer.h"

#include "desktop/GlShaders.h"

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
        // Neighbours drawn the same way whose indices follow on go out in one draw: an interface
        // of many small plain elements costs a few draws, not one each.
        uint32_t indexCount = c.indexCount;
        size_t next = i + 1;
        while (!masked && next < count) {
            const engine::ui::UiDrawCommand& n = list.commands[next];
            if (!valid(n) || n.material == "UiCircleMask" || n.textureId != c.textureId || !(n.clip == c.clip) ||
                n.firstIndex != c.firstIndex + indexCount)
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
    struct Part {
        int x0, y0, x1, y1;
        GlProgram* program;
    };
    const Part parts[] = {{0, 0, width, y0, &plain},
                          {0, y1, width, height, &plain},
                          {0, y0, x0, y1, &plain},
                          {x1, y0, width, y1, &plain},
                          {x0, y0, x1, y1, &mask_}};
    glEnable(GL_SCISSOR_TEST);
    glBindTexture(GL_TEXTURE_2D, texture);
    int calls = 0;
    for (const Part& p : parts) {
        if (p.x1 <= p.x0 || p.y1 <= p.y0) continue;
        p.program->Use();
        p.program->Set("uScreen", screen);
        p.program->Set("uTexture", 0);
        glScissor(p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
        glDrawElements(GL_TRIANGLES, GLsizei(c.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(c.firstIndex) * sizeof(uint32_t)));
        ++calls;
    }
    mask_.Use();
    return calls;
}

} // namespace orrivex::desktop
