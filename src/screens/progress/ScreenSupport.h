// What the progression screens share: their analytics events (through the screen manager's hook),
// their sound effects, pictures from the screen atlas by name, and the picture of a reward.
#pragma once

#include "engine/ui/Sprite.h"
#include "services/audio/SfxType.h"

#include <string>

namespace orrivex::core::data {
struct RewardData;
}

namespace orrivex::screens {

using services::SfxType;

// An event without parameters of its own; nothing without a screen manager or hook.
void LogScreenEvent(const std::string& eventName);
void PlaySound(SfxType type, float volume);
// The screen atlas's sprite, or null (with the atlas's warning) when the scene has none.
engine::ui::SpriteRef ScreenSprite(const std::string& name);
// "Gold2", "Crystal0", "Speed", "LuckySpin".
std::string RewardSpriteName(const core::data::RewardData& reward);
// True when the saved moment lies before the wall clock's now.
bool IsBeforeNow(int64_t fileTimeUtc);

} // namespace orrivex::screens
