// Keeps the showcase moving so a person can judge motion as well as stills: turns the centrepiece,
// runs the radial and horizontal fills, keeps the see-through circle of the mask over the
// centrepiece, counts the button's clicks, and puts the language back as it was when the showcase
// closes (choosing one in its drop-down is only a try-out).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <string>

namespace orrivex::debug {

class ShowcaseController : public engine::Component {
public:
    engine::Ref<engine::GameObject> Spinner;
    engine::Ref<engine::GameObject> MaskTarget;
    engine::Ref<engine::ui::Image> Ring;
    engine::Ref<engine::ui::Image> Bar;
    engine::Ref<engine::ui::Image> MaskOverlay;
    engine::Ref<engine::ui::Label> ClickText;
    engine::AudioClipPtr ClickSound;

    // The button's press: counted, and a click sound.
    void Click();
    // Every other control's sound.
    void PlayClickSound();
    int clicks() const { return clicks_; }

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    int clicks_ = 0;
    std::string startLanguage_;
};

// A short soft knock for the controls.
engine::AudioClipPtr BuildClickSound();

} // namespace orrivex::debug
