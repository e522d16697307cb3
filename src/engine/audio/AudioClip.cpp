/*
 * Stores a clip, raising any rate below 1 to 1 so it can be divided by.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace orrivex::engine {

AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)), frequency_(std::max(frequency, 1)), samples_(std::move(samples)) {}

} // namespace orrivex::engine
