// A sound as mono float samples in -1..1 at a sample rate. Clips are shared, read-only, by the sound
// sources that play them; the mixer resamples them to the output rate.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace orrivex::engine {

class AudioClip {
public:
    AudioClip(std::string name, int frequency, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    const std::vector<float>& samples() const { return samples_; }
    size_t sampleCount() const { return samples_.size(); }
    float length() const { return frequency_ > 0 ? float(samples_.size()) / float(frequency_) : 0.0f; }

private:
    std::string name_;
    int frequency_;
    std::vector<float> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace orrivex::engine
