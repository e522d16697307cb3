// The two sprite atlases the screens take their pictures from by name ("WeaponIcon" + type id, ...).
#pragma once

#include "engine/Component.h"
#include "engine/ui/SpriteAtlas.h"

namespace orrivex::screens {

class AtlasRepository : public engine::Component {
public:
    static inline AtlasRepository* Instance = nullptr;

    AtlasRepository() { Instance = this; }
    ~AtlasRepository() override {
        if (Instance == this) Instance = nullptr;
    }

    const engine::ui::SpriteAtlas* ScreenAtlas = nullptr;
    const engine::ui::SpriteAtlas* UiAtlas = nullptr;
};

} // namespace orrivex::screens
