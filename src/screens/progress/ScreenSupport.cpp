/*
 * Small helpers that look up a shared instance at each call and fall back quietly when it is
 * absent: no event, no sound, a null sprite or false. Callers therefore need no checks of their
 * own before calling.
 */
#include "screens/progress/ScreenSupport.h"

#include "core/data/RewardData.h"
#include "engine/WallClock.h"
#include "screens/base/AtlasRepository.h"
#include "screens/base/ScreenManager.h"
#include "services/audio/AudioController.h"

namespace orrivex::screens {

using services::AudioController;
using services::SfxType;

void LogScreenEvent(const std::string& eventName) {
    if (ScreenManager* manager = ScreenManager::Instance)
        if (manager->hooks.logEvent) manager->hooks.logEvent(eventName, {});
}

void PlaySound(SfxType type, float volume) {
    if (AudioController* audio = AudioController::Instance) audio->Play(type, volume, 1.0f);
}

engine::ui::SpriteRef ScreenSprite(const std::string& name) {
    AtlasRepository* atlases = AtlasRepository::Instance;
    if (!atlases || !atlases->ScreenAtlas) return nullptr;
    return atlases->ScreenAtlas->GetSprite(name);
}

std::string RewardSpriteName(const core::data::RewardData& reward) {
    switch (reward.typeId) {
    case core::data::RewardType::Gold: return "Gold" + std::to_string(reward.subTypeId);
    case core::data::RewardType::Crystal: return "Crystal" + std::to_string(reward.subTypeId);
    case core::data::RewardType::Speed: return "Speed";
    case core::data::RewardType::LuckySpin: return "LuckySpin";
    }
    // Reached only when typeId holds a value outside the four cases, so the caller still gets a
    // usable name.
    return "Gold0";
}

bool IsBeforeNow(int64_t fileTimeUtc) {
    engine::WallClock* clock = engine::WallClock::Instance;
    // Strictly earlier: a moment equal to now gives false. Without a clock the answer is false
    // too, so a wait never counts as over.
    return clock && fileTimeUtc < clock->FileTimeUtcNow();
}

} // namespace orrivex::screens
