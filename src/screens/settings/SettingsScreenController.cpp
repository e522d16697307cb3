/*
 * Puts the stored sound and music switches and the list of languages on the screen's controls, and
 * carries the player's changes back to the preferences store and the localisation. Start fills the
 * controls while IgnoreValueChange is raised, so the handlers those changes call return at once,
 * and lowers it before applying the language. The dropdown's options are built in the order of
 * languages_, which is what lets a dropdown index pick a language.
 */
#include "screens/settings/SettingsScreenController.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/i18n/LocalizationManager.h"
#include "screens/base/ScreenManager.h"
#include "screens/progress/ScreenSupport.h"
#include "services/audio/AudioController.h"

#include <algorithm>

namespace orrivex::screens {

using services::AudioController;

using namespace engine;

namespace {

// Flips a stored switch; a missing key reads 0, so it becomes 1.
void FlipStored(const char* key) {
    Preferences* prefs = Preferences::Instance;
    if (!prefs) return;
    // The new value comes from the store, not from the slider: a stored 1 gives 1 - 1 = 0.
    prefs->SetInt(key, 1 - prefs->GetInt(key, 0));
}

} // namespace

void SettingsScreenController::OnSettingsButtonClicked() {
    if (ScreenManager* manager = ScreenManager::Instance)
        if (!manager->ShowScreen<SettingsScreenController>())
            Log::Warning("OnSettingsButtonClicked: the scene has no settings screen");
}

void SettingsScreenController::Start() {
    // Without this, moving a slider to a stored 1 would call its toggle and flip that 1 back to 0.
    IgnoreValueChange = true;
    if (Preferences* prefs = Preferences::Instance) {
        if (ui::Slider* sound = SoundSlider.Get()) sound->SetValue(float(prefs->GetInt(SoundKey, 0)));
        if (ui::Slider* music = MusicSlider.Get()) music->SetValue(float(prefs->GetInt(MusicKey, 0)));
    }

    languages_.clear();
    std::vector<ui::Dropdown::OptionData> options;
    // Stays 0 when the current language is not in the list, so the first entry is then shown and
    // taken as Language.
    int current = 0;
    if (const LocalizationManager* loc = LocalizationManager::Instance) {
        languages_ = loc->GetAllLanguages();
        for (size_t i = 0; i < languages_.size(); ++i) {
            const std::string& language = languages_[i];
            options.push_back({loc->GetTranslation("NativeLanguage", language), ScreenSprite("lang" + language)});
            if (language == loc->CurrentLanguage()) current = int(i);
        }
        if (!languages_.empty()) Language = languages_[size_t(current)];
    }
    if (ui::Dropdown* dropdown = LanguageDropdown.Get()) {
        dropdown->ClearOptions();
        dropdown->AddOptions(options);
        dropdown->SetValue(current);
        dropdown->RefreshShownValue();
    }
    IgnoreValueChange = false;
    ApplyLanguage();
}

void SettingsScreenController::ToggleSound() {
    if (IgnoreValueChange) return;
    FlipStored(SoundKey);
}

void SettingsScreenController::ToggleMusic() {
    if (IgnoreValueChange) return;
    FlipStored(MusicKey);
    if (AudioController* audio = AudioController::Instance) audio->SetMusicEnabled();
}

void SettingsScreenController::OnLanguageValueChanged() {
    if (IgnoreValueChange) return;
    ui::Dropdown* dropdown = LanguageDropdown.Get();
    if (!dropdown) return;
    const int index = dropdown->value();
    // An index outside the list leaves the language as it was.
    if (index < 0 || size_t(index) >= languages_.size()) return;
    Language = languages_[size_t(index)];
    ApplyLanguage();
}

void SettingsScreenController::ApplyLanguage() {
    LocalizationManager* loc = LocalizationManager::Instance;
    if (!loc || Language.empty() || !loc->HasLanguage(Language)) return;
    // Nothing is set when the chosen language is already current, as when Start has just read it
    // from there.
    if (loc->FindLanguage(Language) == loc->CurrentLanguage()) return;
    loc->SetCurrentLanguage(Language);
}

void SettingsScreenController::OnMediationTestButtonClicked() {
    if (hooks.showMediationTestSuite) hooks.showMediationTestSuite();
}

} // namespace orrivex::screens
