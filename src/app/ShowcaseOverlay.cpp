/*
 * Registers a "Renderer" window with the debug overlay. The callback captures nothing and looks
 * the renderer up on each draw, so it simply shows nothing while there is none. The checkboxes
 * write into the renderer's own settings through pointers, with no apply step.
 */
#include "app/ShowcaseOverlay.h"

#include "desktop/DebugPanels.h"
#include "engine/GameTime.h"
#include "engine/render/Renderer.h"

#include <imgui.h>

namespace orrivex::app {

int AddShowcaseOverlayPanel() {
    desktop::DebugPanels* panels = desktop::DebugPanels::Instance;
    if (!panels) return 0;
    return panels->Add("Renderer", [] {
        engine::Renderer* renderer = engine::Renderer::Instance;
        if (!renderer) return;
        ImGui::SetNextWindowPos(ImVec2(8, 120), ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowCollapsed(true, ImGuiCond_FirstUseEver);
        if (ImGui::Begin("Renderer")) {
            const engine::RenderStats& s = renderer->stats();
            // Seconds become milliseconds below: 0.02 is shown as 20.0 ms. Without a GameTime the
            // line reads 0.0.
            const float dt = engine::GameTime::Instance ? engine::GameTime::Instance->unscaledDeltaTime : 0.0f;
            ImGui::Text("%.1f ms a frame", double(dt) * 1000.0);
            ImGui::Text("draws %d, objects %d (culled %d)", s.drawCalls, s.objectsDrawn, s.objectsCulled);
            ImGui::Text("shadow casters %d, triangles %d", s.shadowCasters, s.triangles);
            ImGui::Text("particles %d, labels %d", s.particles, s.labels);
            ImGui::Checkbox("Shadows", &renderer->settings.shadows);
            ImGui::Checkbox("Fog", &renderer->settings.fog);
            ImGui::Checkbox("Sky gradient", &renderer->settings.skyGradient);
        }
        // Outside the if, because ImGui wants End even when the window is collapsed.
        ImGui::End();
    });
}

} // namespace orrivex::app
