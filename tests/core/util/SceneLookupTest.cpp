// The path cache answers what a fresh Require would: the object at the path while it lives, what a
// fresh lookup finds while it is being destroyed, its replacement after that, and nothing for a path
// that names nothing yet, until it does.
#include "core/util/SceneLookup.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace orrivex::core::test {
namespace {

using namespace engine;

GameObject& Child(Scene& scene, GameObject& parent, const std::string& name) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetParent(&parent.transform());
    return o;
}

TEST(PathCache, AnswersLikeAFreshLookupAsObjectsComeAndGo) {
    Runtime rt;
    util::PathCache cache;
    GameObject& canvas = rt.scene.CreateObject("Canvas");
    EXPECT_EQ(cache.Require(rt.scene, "Canvas/Blocker"), nullptr);
    GameObject& first = Child(rt.scene, canvas, "Blocker");
    EXPECT_EQ(cache.Require(rt.scene, "Canvas/Blocker"), &first) << "a miss is not remembered";
    EXPECT_EQ(cache.Require(rt.scene, "Canvas"), &canvas) << "each path has its own entry";
    EXPECT_EQ(cache.Require(rt.scene, "Canvas/Blocker"), &first);

    rt.scene.Destroy(first);
    GameObject& second = Child(rt.scene, canvas, "Blocker");
    EXPECT_NE(cache.Require(rt.scene, "Canvas/Blocker"), &first) << "one that is going is not answered";
    EXPECT_EQ(cache.Require(rt.scene, "Canvas/Blocker"), util::Require(rt.scene, "Canvas/Blocker"));
    rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(cache.Require(rt.scene, "Canvas/Blocker"), &second);
    util::ClearMissingObjects(); // the first miss was meant
}

} // namespace
} // namespace orrivex::core::test
