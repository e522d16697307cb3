/*
 * In development builds this hands DrawPanel to the overlay as a callback. DrawPanel shows the
 * current DebugOptions object as widgets, writes changes straight back to it, and then draws the
 * achievement window, which a flag in the same object opens and closes. Without
 * BRACKENLY_DEVELOPMENT the ImGui code is left out and AddDebugOptionsPanel is an empty function,
 * so its callers need no #ifdef.
 */
#include "app/DebugOptionsPanel.h"

#ifdef BRACKENLY_DEVELOPMENT
#include "debug/options/DebugOptions.h"
#include "desktop/DebugPanels.h"
#include "engine/Log.h"

#include <imgui.h>
#endif

namespace orrivex::app {

#ifdef BRACKENLY_DEVELOPMENT
namespace {

void DrawAchievementRecord(debug::DebugOptions& options) {
    if (!options.achievementsShown) return;
    ImGui::SetNextWindowSize(ImVec2(360, 300), ImGuiCond_FirstUseEver);
    // Begin gets the flag's address: the window's close box clears achievementsShown, and the next
    // call returns before drawing anything.
    if (ImGui::Begin("Game service achievements", &options.achievementsShown)) {
        if (options.serviceAchievements.empty()) ImGui::TextUnformatted("Nothing reported yet.");
        if (ImGui::BeginTable("achievements", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders)) {
            ImGui::TableSetupColumn("id");
            ImGui::TableSetupColumn("steps");
            ImGui::TableSetupColumn("last");
            ImGui::TableHeadersRow();
            for (const auto& a : options.serviceAchievements) {
                ImGui::TableNextRow();
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(a.id.c_str());
                ImGui::TableNextColumn();
                ImGui::Text("%d", a.currentSteps);
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(a.lastIncremented.c_str());
            }
            ImGui::EndTable();
        }
    }
    // ImGui needs End after every Begin, even one that returned false for a collapsed window.
    // EndTable is the opposite and belongs only inside a BeginTable that returned true.
    ImGui::End();
}

void DrawPanel() {
    debug::DebugOptions& options = debug::DebugOptions::Current();
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Debug options", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        int level = options.SpawnWeaponLevel();
        // The slider works on a copy, so the setter runs only in a frame where the value changed.
        // AlwaysClamp holds typed-in numbers to the range as well.
        if (ImGui::SliderInt("SpawnWeaponLevel", &level, debug::DebugOptions::MinSpawnWeaponLevel,
                             debug::DebugOptions::MaxSpawnWeaponLevel, "%d", ImGuiSliderFlags_AlwaysClamp))
            options.SetSpawnWeaponLevel(level);
        // run is a pointer to a member function, called on the current options. The name is also
        // the button's ImGui id, so it has to be unique within this window.
        for (const auto& op : debug::DebugOptions::Operations())
            if (ImGui::Button(op.name, ImVec2(-1, 0))) (options.*op.run)();
    }
    ImGui::End();
    DrawAchievementRecord(options);
}

} // namespace

void AddDebugOptionsPanel() {
    desktop::DebugPanels* panels = desktop::DebugPanels::Instance;
    if (!panels) return;
    panels->Add("Debug options", DrawPanel);
    engine::Log::Info("Debug options in the overlay: the back-quote key shows and hides it");
}
#else
void AddDebugOptionsPanel() {}
#endif

} // namespace orrivex::app
