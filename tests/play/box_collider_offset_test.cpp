// The collider lift: the car's box centre goes up when the car enters, every entry (by any
// body) brings a reset exactly 4 s later, and two entries bring two resets.

#include "play/BoxColliderOffset.h"
#include "props_fixture.h"

namespace platform::testing {
namespace {

const glm::vec3 kRaised{-0.02659837f, 0.6f, 0.002824572f};
const glm::vec3 kLow{-0.02659837f, 0.08990479f, 0.002824572f};
const glm::vec3 kAway{30, 0, 0};
const glm::vec3 kInside{0, 0, 0};

class ColliderLift : public PropWorld {
  protected:
    /// The car (kinematic, moved by hand) and, when `visitorTag` is given, a second body; both
    /// start away from the volume at the origin.
    void build(const std::string& visitorTag = "") {
        level([this, visitorTag](Engine& e) {
            car = &body(e, "Car", "Player", kAway, /*kinematic=*/true);
            if (!visitorTag.empty()) visitor = &body(e, "Visitor", visitorTag, kAway + glm::vec3(0, 0, 5), true);
            prop = &volume(e, "Raiser", {0, 0, 0}).addComponent<BoxColliderOffset>();
        });
        frames(1);
    }
    glm::vec3 centre() const { return car->getComponent<BoxCollider>()->centre(); }
    /// Moves `o` into the volume and runs the frame in which it enters.
    void enter(GameObject& o) {
        o.transform().setPosition(kInside);
        frames(1);
    }
    void leave(GameObject& o) {
        o.transform().setPosition(kAway);
        frames(1);
    }

    GameObject* car = nullptr;
    GameObject* visitor = nullptr;
    BoxColliderOffset* prop = nullptr;
};

TEST_F(ColliderLift, FindsTheCarsBoxAtStart) {
    build();
    EXPECT_EQ(prop->boxColliderOffset.get(), car->getComponent<BoxCollider>());
}

TEST_F(ColliderLift, TheCarRaisesTheBoxAndTheResetComesExactlyFourSecondsLater) {
    build();
    enter(*car);
    EXPECT_EQ(centre(), kRaised);
    frames(framesIn(4.0) - 1);
    EXPECT_EQ(centre(), kRaised);
    frames(1);
    EXPECT_EQ(centre(), kLow);
}

struct VisitorCase {
    const char* name;
    const char* tag;
};

class ColliderLiftVisitors : public ColliderLift, public ::testing::WithParamInterface<VisitorCase> {};

TEST_P(ColliderLiftVisitors, AnotherBodyChangesNothingNowButStillBringsAReset) {
    build(GetParam().tag);
    car->getComponent<BoxCollider>()->setCentre(kRaised);  // as if the car had just passed
    enter(*visitor);
    EXPECT_EQ(centre(), kRaised);
    EXPECT_TRUE(prop->isScheduled("ResetPositions"));
    seconds(4.0);
    EXPECT_EQ(centre(), kLow);
}

INSTANTIATE_TEST_SUITE_P(Tags, ColliderLiftVisitors,
                         ::testing::Values(VisitorCase{"untagged", "Untagged"}, VisitorCase{"forlift", "ForLift"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColliderLift, TwoEntriesThreeSecondsApartBringTwoResetsAndTheFirstLowersTheBoxEarly) {
    build();
    enter(*car);
    seconds(1.0);
    leave(*car);
    frames(framesIn(3.0) - framesIn(1.0) - 2);  // the second entry 3 s after the first
    enter(*car);
    EXPECT_EQ(centre(), kRaised);
    seconds(1.0);
    // The first reset: the car is inside, yet the box goes down.
    EXPECT_EQ(centre(), kLow);
    ASSERT_TRUE(prop->isScheduled("ResetPositions"));
    car->getComponent<BoxCollider>()->setCentre(kRaised);
    seconds(3.0);
    EXPECT_EQ(centre(), kLow);
    EXPECT_FALSE(prop->isScheduled("ResetPositions"));
}

TEST_F(ColliderLift, WithoutACarTheVolumeReportsItAndEntriesDoNoHarm) {
    GameObject* stranger = nullptr;
    BoxColliderOffset* raiser = nullptr;
    level([&](Engine& e) {
        stranger = &body(e, "Visitor", "Untagged", kAway, true);
        raiser = &volume(e, "Raiser", {0, 0, 0}).addComponent<BoxColliderOffset>();
    });
    frames(1);
    EXPECT_TRUE(loggedError("no box collider tagged Player"));
    enter(*stranger);
    seconds(4.5);
    EXPECT_FALSE(raiser->isScheduled("ResetPositions"));
}

}  // namespace
}  // namespace platform::testing
