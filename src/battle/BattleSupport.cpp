/*
 * Wraps the scene's ports and the global controllers so that battlefield code can call them
 * without checking that they exist: sounds are dropped without an AudioController, and the
 * tutorial step falls back to a fixed one. The port finders are the exception, since their callers
 * must handle null. The SameBits overloads compare component by component through one float
 * helper.
 */
#include "battle/BattleSupport.h"

#include "core/data/GameDataController.h"
#include "core/util/PortLookup.h"
#include "services/audio/AudioController.h"

#include <cstdint>
#include <cstring>

namespace orrivex::battle {

using core::GameDataController;
using services::AudioController;
using services::SfxType;

BattleScreensPort* FindBattleScreens() { return core::util::FindPortInScene<BattleScreensPort>(); }

PointingHandPort* FindPointingHand() { return core::util::FindPortInScene<PointingHandPort>(); }

void PlaySound(SfxType type, float volume, float pitch) {
    if (AudioController* audio = AudioController::Instance) audio->Play(type, volume, pitch);
}

core::data::TutorialState CurrentTutorialState() {
    const GameDataController* gd = GameDataController::Instance;
    return gd ? gd->CurrentTutorialStep() : core::data::TutorialState::Welcome1;
}

// Compares by position in the enum, so the order of the TutorialState values matters here.
bool TutorialAtLeast(core::data::TutorialState state) { return int(CurrentTutorialState()) >= int(state); }

namespace {
// memcpy rather than std::bit_cast, which the browser's C++ library lacks.
bool SameBits(float a, float b) {
    // Comparing as integers differs from == in two ways: 0.0f (0x00000000) and -0.0f (0x80000000)
    // are different, and a NaN equals another NaN with the same bits.
    uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
} // namespace

bool SameBits(const engine::Vec3& a, const engine::Vec3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

bool SameBits(const engine::Quat& a, const engine::Quat& b) {
    return SameBits(a.w, b.w) && SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

} // namespace orrivex::battle
