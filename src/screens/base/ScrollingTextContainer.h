// Short texts (errors) that appear one after another over the screen, at most one every 0.1 s, in the
// order they were added. Each is made from the text template, whose own motion and removal are its own.
#pragma once

#include "engine/Component.h"
#include "engine/MathTypes.h"
#include "engine/Scene.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace orrivex::screens {

class ScrollingTextContainer : public engine::Component {
public:
    std::deque<std::string> textQueue;
    float showTextInterval = 0.1f;
    engine::Template textTemplate;
    engine::Vec2 SpawnPos{0.0f};
    // When set, asked for the place as each text appears; SpawnPos stays where it has no answer.
    std::function<std::optional<engine::Vec2>()> spawnPosFrom;

    void AddText(std::string text) { textQueue.push_back(std::move(text)); }
    void Start() override;

private:
    engine::Routine ShowTextRoutine();
};

} // namespace orrivex::screens
