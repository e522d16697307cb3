// Small lookups the battlefield's components share: the screens and the pointing hand (through their
// ports, null when the scene has none), sounds through the audio controller, and the game's tutorial
// step.
#pragma once

#include "battle/ports/BattleScreensPort.h"
#include "core/data/TutorialState.h"
#include "core/util/PortLookup.h"
#include "engine/Component.h"
#include "engine/GameTime.h"
#include "services/audio/SfxType.h"

namespace orrivex::battle {

using services::SfxType;

BattleScreensPort* FindBattleScreens();
PointingHandPort* FindPointingHand();
void PlaySound(SfxType type, float volume, float pitch);
// The saved tutorial step (Welcome1 without game data).
core::data::TutorialState CurrentTutorialState();
bool TutorialAtLeast(core::data::TutorialState state);

// A port looked up in the scene and kept while its component lives, for callers that ask every frame.
// When the scene has none, it looks again at most once a second of frames.
template <class Port>
class PortCache {
public:
    Port* Get() {
        if (engine::Component* c = ref_.Get(); c && !c->IsPendingDestroy()) return dynamic_cast<Port*>(c);
        const int frame = engine::GameTime::Instance ? engine::GameTime::Instance->frameCount : 0;
        if (scanned_ && frame - lastScan_ < 60 && frame >= lastScan_) return nullptr;
        scanned_ = true;
        lastScan_ = frame;
        Port* port = core::util::FindPortInScene<Port>();
        ref_.Reset(dynamic_cast<engine::Component*>(port));
        return port;
    }

private:
    engine::Ref<engine::Component> ref_;
    int lastScan_ = 0;
    bool scanned_ = false;
};

} // namespace orrivex::battle
