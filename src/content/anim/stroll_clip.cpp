#include "content/anim/stroll_clip.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

namespace content {

using namespace platform;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kKeysPerStride = 16;
constexpr float kMaxStrideDegrees = 32.0f;  // beyond this a short path is walked in fewer, longer strides
constexpr float kFootLift = 0.05f;          // metres the swinging foot clears the ground by, at most
constexpr float kArmSwing = 0.8f;           // the arms swing this much of the legs' angle

double smooth(double x) { return x * x * (3 - 2 * x); }

// The figure's pose at one moment of its round trip.
struct Pose {
    float along = 0.0f;  // metres from the path's centre along its heading
    float turn = 0.0f;   // degrees turned about the figure's up axis since the round began
    float legL = 0.0f, legR = 0.0f;      // the legs' pitch, degrees (+ swings the foot back)
    float shortL = 0.0f, shortR = 0.0f;  // how much of its length each leg is shortened by
    float bob = 0.0f;    // metres the body drops below standing height
};

// One leg at stride time u (strides; 0 = this foot half way through its time on the ground):
// where its foot is, ahead of the hip, in units of the greatest reach, and whether it is down.
// On the ground the foot stays put while the hip passes over it; in the air it moves off and
// lands at rest, so it never slides or scuffs the ground.
struct Foot {
    double ahead;
    bool down;
    double air;  // 0..1 through the swing
};
Foot foot(double u) {
    u -= std::floor(u);
    if (u < 0.25) return {-4 * u, true, 0};
    if (u >= 0.75) return {4 - 4 * u, true, 0};
    const double x = (u - 0.25) / 0.5;
    return {-1 + 4 * smooth(x) - 2 * x, false, x};
}

class Round {
  public:
    explicit Round(const StrollPlan& p) : plan_(p) {
        legSeconds_ = plan_.length / plan_.speed;
        const double strides = std::max(1.0, std::round(legSeconds_ / kStrideSeconds));
        stride_ = legSeconds_ / strides;
        // The hip passes over a planted foot in half a stride, from its greatest reach ahead to
        // its greatest reach behind: four reaches a stride.
        const double reach = plan_.speed * stride_ / (4.0 * plan_.hipHeight);
        sinAngle_ = std::min(reach, std::sin(glm::radians(double(kMaxStrideDegrees))));
    }

    double seconds() const { return 2 * (legSeconds_ + kTurnSeconds); }
    double stride() const { return stride_; }

    Pose at(double t) const {
        const double half = plan_.length / 2.0;
        const double leg = legSeconds_, turn = kTurnSeconds;
        if (t < leg) return walking(-half + plan_.speed * t, 0, t);
        if (t < leg + turn) return turning(half, 0, (t - leg) / turn);
        if (t < 2 * leg + turn) return walking(half - plan_.speed * (t - leg - turn), 180, t - leg - turn);
        return turning(-half, 180, std::min(1.0, (t - 2 * leg - turn) / turn));
    }

  private:
    Pose walking(double along, float heading, double t) const {
        const double u = t / stride_, l = plan_.hipHeight;
        const Foot left = foot(u), right = foot(u + 0.5);
        // A leg's pitch puts its foot where it belongs (+ swings the foot back).
        auto pitch = [&](const Foot& f) { return -std::asin(std::clamp(sinAngle_ * f.ahead, -1.0, 1.0)); };
        const double aL = pitch(left), aR = pitch(right);
        const double hip = l * std::cos(left.down ? aL : aR);  // the foot on the ground holds the hip up
        // The foot in the air is raised by shortening its leg.
        auto shortening = [&](const Foot& f, double a) {
            if (f.down) return 0.0;
            const double reach = (hip - kFootLift * std::sin(kPi * f.air)) / std::cos(a);
            return 1.0 - reach / l;
        };
        Pose p;
        p.along = float(along);
        p.turn = heading;
        p.legL = float(glm::degrees(aL));
        p.legR = float(glm::degrees(aR));
        p.shortL = float(shortening(left, aL));
        p.shortR = float(shortening(right, aR));
        p.bob = float(l - hip);
        return p;
    }
    // A path's leg ends as it began, the left foot down and the right one raised beside it:
    // the figure pivots on the left, putting the right foot down half way round.
    Pose turning(double along, float heading, double f) const {
        Pose p;
        p.along = float(along);
        p.turn = heading + 180.0f * float(smooth(f));
        p.shortR = float(kFootLift / plan_.hipHeight * std::abs(1 - 2 * f));
        return p;
    }

    StrollPlan plan_;
    double legSeconds_ = 0, stride_ = 0, sinAngle_ = 0;
};

AnimationTrack& track(AnimationClip& clip, const char* path) {
    AnimationTrack& t = clip.tracks.emplace_back();
    t.path = path;
    t.base = TrackBase::Rest;
    return t;
}

glm::quat pitch(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)); }

}  // namespace

ClipRef strollClip(StrollPlan plan) {
    plan.length = std::clamp(plan.length, 0.5f, 100.0f);
    plan.speed = std::clamp(plan.speed, 0.3f, 3.0f);
    plan.hipHeight = std::clamp(plan.hipHeight, 0.3f, 2.0f);
    const Round round(plan);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Stroll";
    clip->loop = true;
    clip->length = round.seconds();
    clip->tracks.reserve(6);  // the references below stay valid
    AnimationTrack &root = track(*clip, ""), &body = track(*clip, "Figure");
    AnimationTrack &legL = track(*clip, "Figure/LegL"), &legR = track(*clip, "Figure/LegR");
    AnimationTrack &armL = track(*clip, "Figure/ArmL"), &armR = track(*clip, "Figure/ArmR");
    const float yaw = glm::radians(plan.yaw);
    const glm::vec3 heading{std::sin(yaw), 0, std::cos(yaw)};
    const double start = (plan.phase - std::floor(plan.phase)) * round.seconds();
    const int keys = int(std::ceil(round.seconds() / (round.stride() / kKeysPerStride)));
    for (int k = 0; k <= keys; ++k) {
        const double time = k == keys ? clip->length : clip->length * k / keys;  // the last key on the end
        const Pose p = round.at(std::fmod(start + time, round.seconds()));
        root.position.push_back({time, heading * p.along});
        root.rotation.push_back({time, glm::angleAxis(glm::radians(p.turn), glm::vec3(0, 1, 0))});
        body.position.push_back({time, {0, -p.bob, 0}});
        legL.rotation.push_back({time, pitch(p.legL)});
        legR.rotation.push_back({time, pitch(p.legR)});
        legL.scale.push_back({time, {1, 1 - p.shortL, 1}});
        legR.scale.push_back({time, {1, 1 - p.shortR, 1}});
        armL.rotation.push_back({time, pitch(-kArmSwing * p.legL)});
        armR.rotation.push_back({time, pitch(-kArmSwing * p.legR)});
    }
    return clip;
}

}  // namespace content
