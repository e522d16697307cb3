/*
 * Publishes the interface's services through their static Instance pointers and turns a scene into
 * one frame's triangles. UiTraversal hands over the elements in drawing order, and each graphic
 * fills the mesh builder between Begin and End, so list order is drawing order. The list is a
 * reused member: a reference returned earlier shows the newest build.
 */
#include "engine/ui/UiSystem.h"

#include "engine/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MeshBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTraversal.h"

namespace orrivex::engine::ui {

// The fonts' atlas keeps a reference to `textures_`, which must therefore stay declared before
// `fonts_`.
UiSystem::UiSystem() : fonts_(textures_) {
    Instance = this;
    TextureRegistry::Instance = &textures_;
    FontLibrary::Instance = &fonts_;
}

UiSystem::~UiSystem() {
    // Cleared only while still pointing here, so destroying an older system leaves a newer one's
    // registration alone.
    if (Instance == this) Instance = nullptr;
    if (TextureRegistry::Instance == &textures_) TextureRegistry::Instance = nullptr;
    if (FontLibrary::Instance == &fonts_) FontLibrary::Instance = nullptr;
}

bool UiSystem::LoadFonts(std::string& error, const std::filesystem::path& folder) {
    return fonts_.Load(folder.empty() ? FontLibrary::DefaultFolder() : folder, error);
}

const UiDrawList& UiSystem::BuildDrawList(Scene& scene, const Screen& screen) {
    list_.Clear();
    list_.screenWidth = screen.width;
    list_.screenHeight = screen.height;
    MeshBuilder mesh(list_);
    for (const UiElement& e : UiTraversal::Collect(scene, screen)) {
        MeshBuilder::ElementState state;
        state.multiply = e.graphic->tint();
        state.multiply.a *= e.alpha;
        if (state.multiply.a <= 0.0f) continue; // nothing to see
        state.toScreen = e.rect->transform().localToWorldMatrix();
        state.clip = e.clip;
        state.material = e.graphic->material.get();
        state.name = e.graphic->gameObject().name;
        state.sortOrder = e.sortOrder;
        mesh.Begin(state);
        e.graphic->Populate(mesh, e.rect->rect());
        mesh.End();
    }
    return list_;
}

} // namespace orrivex::engine::ui
