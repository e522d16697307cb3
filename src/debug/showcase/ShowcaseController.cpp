/*
 * Drives the showcase's moving parts from the game clock and answers its controls. Update computes
 * each pose and fill from the absolute time, so nothing accumulates and a slow frame causes no
 * drift. The references are filled in by whoever builds the scene, and an empty one just leaves
 * its effect out.
 */
#include "debug/showcase/ShowcaseController.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/audio/AudioSource.h"
#include "engine/i18n/LocalizationManager.h"

#include <cmath>
#include <vector>

namespace orrivex::debug {

using namespace orrivex::engine;

AudioClipPtr BuildClickSound() {
    constexpr int rate = 44100;
    // 45 ms at 44100 Hz is 1984 samples after the integer division; the envelope has fallen to
    // about 0.017 by then, so the cut is barely heard.
    const int count = rate * 45 / 1000;
    std::vector<float> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / float(rate);
        const float envelope = std::exp(-t * 90.0f);
        // The two sines add up to at most 1.4, so the peak stays below 0.35 * 1.4 = 0.49.
        samples[size_t(i)] =
            0.35f * envelope * (std::sin(6.2832f * 720.0f * t) + 0.4f * std::sin(6.2832f * 1440.0f * t));
    }
    return std::make_shared<AudioClip>("ShowcaseClick", rate, std::move(samples));
}

void ShowcaseController::Start() {
    if (LocalizationManager* l = LocalizationManager::Instance) startLanguage_ = l->CurrentLanguage();
}

void ShowcaseController::Click() {
    ++clicks_;
    if (ui::Label* text = ClickText.Get()) text->text = "Clicks: " + std::to_string(clicks_);
    PlayClickSound();
}

void ShowcaseController::PlayClickSound() {
    if (auto* source = GetComponent<AudioSource>(); source && ClickSound) source->PlayOneShot(ClickSound);
}

void ShowcaseController::Update() {
    const float t = GameTime::Instance ? GameTime::Instance->time : 0.0f;
    if (GameObject* spinner = Spinner.Get()) spinner->transform().SetRotation(math::Euler(Vec3(0.0f, t * 40.0f, 0.0f)));
    // A full sweep takes 4 seconds, then starts again from empty.
    if (ui::Image* ring = Ring.Get()) ring->fillAmount = std::fmod(t * 0.25f, 1.0f);
    if (ui::Image* bar = Bar.Get()) bar->fillAmount = 0.5f + 0.5f * std::sin(t * 1.3f);

    // The see-through circle follows the centrepiece: its viewport point mapped to square aspect.
    ui::Image* overlay = MaskOverlay.Get();
    GameObject* target = MaskTarget.Get();
    const Camera* camera = Camera::Main(scene());
    if (overlay && overlay->material && target && camera && Screen::Instance) {
        const Vec3 v = camera->WorldToViewportPoint(target->transform().position());
        const float w = float(Screen::Instance->width), h = float(Screen::Instance->height);
        // Scales x by the height, keeping the middle at 0.5: at 540 by 960, x = 0 becomes 210 /
        // 960 = 0.219 and x = 1 becomes 0.781.
        overlay->material->SetVector("_Center", Vec4((v.x * w + (h - w) * 0.5f) / h, v.y, 0.0f, 0.0f));
        overlay->material->SetFloat("_Radius", 0.16f + 0.02f * std::sin(t * 2.0f));
    }
}

void ShowcaseController::OnApplicationQuit() {
    // An empty start language means Start found no manager, so there is nothing to restore.
    if (LocalizationManager* l = LocalizationManager::Instance; l && !startLanguage_.empty())
        if (l->CurrentLanguage() != startLanguage_) l->SetCurrentLanguage(startLanguage_);
}

} // namespace orrivex::debug
