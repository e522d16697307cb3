// The settings screen: sound effects and music on or off (kept in the preferences store as
// "sound_enabled" and "music_enabled", 1 on, 0 off) and the display language, picked from the
// localisation's enabled languages, each listed by its own name with its flag.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "screens/base/BaseScreenController.h"

#include <functional>
#include <string>
#include <vector>

namespace orrivex::screens {

class SettingsScreenController : public BaseScreenController {
public:
    static constexpr const char* SoundKey = "sound_enabled";
    static constexpr const char* MusicKey = "music_enabled";

    struct Hooks {
        // Opens the advertising SDK's mediation test tool.
        std::function<void()> showMediationTestSuite;
    };

    Hooks hooks;
    // Two-position switches (0 or 1); their value changes call ToggleSound and ToggleMusic.
    engine::Ref<engine::ui::Slider> SoundSlider;
    engine::Ref<engine::ui::Slider> MusicSlider;
    // Its value changes call OnLanguageValueChanged.
    engine::Ref<engine::ui::Dropdown> LanguageDropdown;
    // Code name of the chosen language.
    std::string Language;
    // True while the screen sets its own controls, so their value changes do nothing.
    bool IgnoreValueChange = false;

    // Queues the screen (the main screen's settings button).
    static void OnSettingsButtonClicked();

    void Start() override;

    void ToggleSound();
    void ToggleMusic();
    void OnLanguageValueChanged();
    void ApplyLanguage();
    void OnMediationTestButtonClicked();

    // The languages in the picker's order, as the localisation names them.
    const std::vector<std::string>& Languages() const { return languages_; }

private:
    std::vector<std::string> languages_;
};

} // namespace orrivex::screens
