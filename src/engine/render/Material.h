// How a surface is drawn: its colour (multiplied with the mesh's vertex colours), glow, whether it is
// lit, and whether it blends. The render queue orders drawing: everything below Transparent draws
// first, front to back, with depth writes; the rest draws afterwards, back to front, blended.
// Materials are shared between renderers; the renderer batches everything that shares one.
#pragma once

#include "engine/MathTypes.h"
#include "engine/render/CreationSerial.h"

#include <memory>
#include <string>

namespace orrivex::engine {

enum class BlendMode { Alpha, Additive };

struct Material {
    static constexpr int QueueBackground = 1000;
    static constexpr int QueueGeometry = 2000;
    static constexpr int QueueTransparent = 3000;
    static constexpr int QueueOverlay = 4000;

    std::string name;
    Vec4 color{1.0f};
    Vec3 emission{0.0f};
    bool unlit = false;
    bool transparent = false;
    BlendMode blend = BlendMode::Alpha;
    int renderQueue = QueueGeometry;
    bool doubleSided = false;
    bool receiveShadows = true;
    // A program other than the standard one, by name; a renderer that does not know it uses its own.
    std::string shader;
    // The order of making, by which the renderer groups what shares this material.
    CreationSerial serial;

    bool IsBlended() const { return transparent || renderQueue >= QueueTransparent; }

    static std::shared_ptr<Material> Lit(const Vec4& color, std::string name = {});
    static std::shared_ptr<Material> Unlit(const Vec4& color, std::string name = {});
    static std::shared_ptr<Material> Transparent(const Vec4& color, std::string name = {});
};

} // namespace orrivex::engine
