// The scene's table from sound-effect kind to clip.
#pragma once

#include "core/util/SerializableDictionary.h"
#include "engine/audio/AudioClip.h"
#include "services/audio/SfxType.h"

namespace orrivex::services {

using core::util::SerializableDictionary;

class AudioDictionary : public SerializableDictionary<SfxType, engine::AudioClipPtr> {
public:
    using SerializableDictionary::SerializableDictionary;
};

} // namespace orrivex::services
