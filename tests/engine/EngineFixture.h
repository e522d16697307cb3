// A headless runtime with a fixed frame time, a set wall clock and a seeded random source.
#pragma once

#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace orrivex::engine::test {

class EngineTest : public ::testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60.0f;
    EngineTest() { rt.clock.Set(DateTime(2027, 1, 5, 10, 0, 0, DateTimeKind::Utc)); }
    void Frame() { rt.Frame(Dt); }
    void Frames(int n) { rt.RunFrames(n, Dt); }
    bool RunUntil(int maxFrames, const std::function<bool()>& condition) {
        return rt.RunUntil(maxFrames, Dt, condition);
    }
    Runtime rt;
    Scene& scene = rt.scene;
};

} // namespace orrivex::engine::test
