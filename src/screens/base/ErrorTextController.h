// Shows short error texts ("no free slot", "no advertisement") over the screen, already translated by
// the caller.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "screens/base/ScrollingTextContainer.h"

#include <string>

namespace orrivex::screens {

class ErrorTextController : public engine::Component {
public:
    static inline ErrorTextController* Instance = nullptr;

    ErrorTextController() { Instance = this; }
    ~ErrorTextController() override {
        if (Instance == this) Instance = nullptr;
    }

    engine::Ref<ScrollingTextContainer> container;

    void Awake() override { container = GetComponent<ScrollingTextContainer>(); }
    void ShowError(const std::string& text) {
        if (ScrollingTextContainer* c = container.Get()) c->AddText(text);
    }
};

} // namespace orrivex::screens
