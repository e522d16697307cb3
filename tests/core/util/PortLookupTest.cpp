// Ports are asked for every frame; the lookup remembers what it found, so these check that it still
// answers like a fresh search of the scene: new implementers are seen, disabled and destroyed ones are
// not, and a new scene starts from nothing.
#include "core/util/PortLookup.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace orrivex::core::test {
namespace {

using namespace engine;

class Greeter {
public:
    virtual ~Greeter() = default;
    virtual int Id() const = 0;
};

class GreeterComponent : public Component, public Greeter {
public:
    explicit GreeterComponent(int id) : id_(id) {}
    int Id() const override { return id_; }

private:
    int id_;
};

int Answer() {
    Greeter* g = util::FindPortInScene<Greeter>();
    return g ? g->Id() : 0;
}

TEST(PortLookup, AnswersLikeAFreshSearchAsImplementersComeAndGo) {
    Runtime rt;
    EXPECT_EQ(Answer(), 0);
    GameObject& a = rt.scene.CreateObject("A");
    auto& first = a.AddComponent<GreeterComponent>(1);
    EXPECT_EQ(Answer(), 1); // created after the first look
    rt.scene.CreateObject("B").AddComponent<GreeterComponent>(2);
    EXPECT_EQ(Answer(), 1); // the first in creation order
    first.SetEnabled(false);
    EXPECT_EQ(Answer(), 2);
    first.SetEnabled(true);
    EXPECT_EQ(Answer(), 1);
    rt.scene.Destroy(a);
    rt.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(Answer(), 2);
}

TEST(PortLookup, ANewSceneStartsFromNothing) {
    {
        Runtime rt;
        rt.scene.CreateObject("A").AddComponent<GreeterComponent>(7);
        EXPECT_EQ(Answer(), 7);
    }
    Runtime rt;
    EXPECT_EQ(Answer(), 0);
    rt.scene.CreateObject("B").AddComponent<GreeterComponent>(8);
    EXPECT_EQ(Answer(), 8);
}

} // namespace
} // namespace orrivex::core::test
