// The pedestrian: it disappears at the first contact with anything whose root object carries
// the car's tag, whichever part of the car hits, and stays for every other body.

#include "play/Move.h"
#include "props_fixture.h"

namespace platform::testing {
namespace {

struct HitCase {
    const char* name;
    const char* rootTag;
    const char* partTag;  // tag of the child part; nullptr: the root is the whole hitter
    bool partHasOwnBody;  // the child part is a body of its own (else a collider of the root's body)
    bool vanishes;
};

class PedestrianHits : public PropWorld, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PedestrianHits, VanishesOnlyWhenTheHittersRootIsThePlayer) {
    const HitCase& c = GetParam();
    Handle<GameObject> pedestrian;
    GameObject* hitter = nullptr;
    level([&](Engine& e) {
        GameObject& p = e.createObject("Pedestrian");
        p.addComponent<BoxCollider>();
        p.addComponent<Move>();
        pedestrian = &p;
        hitter = &e.createObject("Hitter");
        hitter->setTag(c.rootTag);
        hitter->transform().setPosition({0, 3, 0});
        if (!c.partTag) {
            hitter->addComponent<Rigidbody>();
            hitter->addComponent<BoxCollider>();
            return;
        }
        GameObject& part = hitter->createChild("Part");
        part.setTag(c.partTag);
        part.addComponent<BoxCollider>();
        if (c.partHasOwnBody)
            part.addComponent<Rigidbody>();
        else
            hitter->addComponent<Rigidbody>();
    });
    GameObject* mover = c.partTag && c.partHasOwnBody ? hitter->child(0) : hitter;
    throwDown(*mover);
    seconds(1.0);
    EXPECT_EQ(!pedestrian, c.vanishes);
    EXPECT_EQ(logged("object destroy"), c.vanishes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hitters, PedestrianHits,
    ::testing::Values(HitCase{"car", "Player", nullptr, false, true},
                      HitCase{"collider_on_a_child_of_the_car", "Player", "Untagged", false, true},
                      HitCase{"body_of_its_own_under_the_car", "Player", "Untagged", true, true},
                      HitCase{"player_part_under_an_untagged_root", "Untagged", "Player", true, false},
                      HitCase{"forlift_body", "ForLift", nullptr, false, false},
                      HitCase{"untagged_body", "Untagged", nullptr, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropWorld, APedestrianHitByTwoPartsOfTheCarInOneStepGoesOnce) {
    Handle<GameObject> pedestrian;
    GameObject* car = nullptr;
    level([&](Engine& e) {
        GameObject& p = e.createObject("Pedestrian");
        p.addComponent<BoxCollider>().size = {4, 1, 1};
        p.addComponent<Move>();
        pedestrian = &p;
        car = &e.createObject("Car");
        car->setTag("Player");
        car->transform().setPosition({0, 3, 0});
        for (float x : {-1.5f, 1.5f}) {
            GameObject& wheel = car->createChild("Wheel");
            wheel.transform().setLocalPosition({x, 0, 0});
            wheel.addComponent<Rigidbody>();
            wheel.addComponent<BoxCollider>();
        }
    });
    for (size_t i = 0; i < 2; ++i) throwDown(*car->child(i));
    seconds(1.0);
    EXPECT_FALSE(pedestrian);
    EXPECT_EQ(logged("object destroy"), 1);
}

}  // namespace
}  // namespace platform::testing
