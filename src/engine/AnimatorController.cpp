/*
 * Finds states and parameters by the hash of their name, scanning in order so that the first match
 * wins, and gathers the clips in use.
 */
#include "engine/AnimatorController.h"

#include <algorithm>
#include <cstdint>

namespace orrivex::engine {

int StringToHash(std::string_view name) {
    // 32-bit FNV-1a: cheap, and good enough to tell the few dozen names of a controller apart.
    uint32_t h = 2166136261u;
    // Taken as unsigned, so a UTF-8 byte such as 0xC3 enters as 195 and not as a negative number
    // that would flip the upper bits.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return int(h);
}

int AnimatorLayer::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return int(i);
    return -1;
}

int AnimatorController::ParameterIndex(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return int(i);
    return -1;
}

const AnimatorParameter* AnimatorController::FindParameter(int hash) const {
    int i = ParameterIndex(hash);
    return i < 0 ? nullptr : &parameters[size_t(i)];
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::clips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    // Clips are compared by pointer: two equal clips made separately both stay.
    for (const auto& layer : layers)
        for (const auto& state : layer.states)
            if (state.clip && std::find(out.begin(), out.end(), state.clip) == out.end()) out.push_back(state.clip);
    return out;
}

} // namespace orrivex::engine
