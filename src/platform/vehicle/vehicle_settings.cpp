/*
 * Checks a car's settings before one is built from them and computes the spring sag they imply.
 * validate() runs every field through a Problems collector, so one call reports all broken fields
 * instead of stopping at the first. requireValid() turns a non-empty result into a single
 * exception. staticSag() serves both the softness check here and the geometry, which keeps the two
 * consistent.
 */
#include "platform/vehicle/vehicle_settings.h"

#include <sstream>
#include <stdexcept>

namespace platform {

namespace {

// Collects one line per broken field; every comparison is written so that NaN fails it.
class Problems {
public:
    void positive(const char* name, float value) {
        // Negated on purpose: NaN > 0 is false, so NaN is reported, which value <= 0 would miss.
        if (!(value > 0.0f)) add(name, "must be > 0", value);
    }
    void nonNegative(const char* name, float value) {
        if (!(value >= 0.0f)) add(name, "must be >= 0", value);
    }
    void fraction(const char* name, float value) {
        if (!(value >= 0.0f && value <= 1.0f)) add(name, "must be within 0..1", value);
    }
    void require(bool ok, const char* name, const char* rule, float value) {
        if (!ok) add(name, rule, value);
    }
    // Moves the lines out, so it is meant as the last call on a collector.
    std::vector<std::string> take() { return std::move(lines_); }

private:
    void add(const char* name, const char* rule, float value) {
        std::ostringstream line;
        line << name << ' ' << rule << ", got " << value;
        lines_.push_back(line.str());
    }
    std::vector<std::string> lines_;
};

}  // namespace

float staticSag(const VehicleSettings& s) {
    // Weight shared by four equal springs, divided by the rate of one: 1150 * 9.81 / (4 * 35000)
    // is about 0.081 m. The stiffness must not be zero.
    return s.massKg * kStandardGravity / (4.0f * s.suspensionStiffness);
}

std::vector<std::string> validate(const VehicleSettings& s) {
    Problems p;
    p.positive("massKg", s.massKg);
    p.positive("chassisHalfExtents.x", s.chassisHalfExtents.x);
    p.positive("chassisHalfExtents.y", s.chassisHalfExtents.y);
    p.positive("chassisHalfExtents.z", s.chassisHalfExtents.z);
    p.positive("wheelbase", s.wheelbase);
    p.positive("trackWidth", s.trackWidth);
    p.positive("wheelRadius", s.wheelRadius);
    p.positive("wheelWidth", s.wheelWidth);
    // Keeps the wheel hubs below the centre of mass: wheelMounts() then gets a negative hub
    // height.
    p.require(s.centreOfMassHeight > s.wheelRadius, "centreOfMassHeight", "must be > wheelRadius",
              s.centreOfMassHeight);
    p.positive("suspensionRestLength", s.suspensionRestLength);
    p.positive("suspensionStiffness", s.suspensionStiffness);
    p.positive("suspensionDamping", s.suspensionDamping);
    p.fraction("rollInfluence", s.rollInfluence);
    p.positive("grip", s.grip);
    p.positive("maxDriveForce", s.maxDriveForce);
    p.positive("enginePowerKw", s.enginePowerKw);
    p.positive("topSpeedKmh", s.topSpeedKmh);
    p.positive("reverseTopSpeedKmh", s.reverseTopSpeedKmh);
    p.positive("driveRampSeconds", s.driveRampSeconds);
    p.nonNegative("coastDeceleration", s.coastDeceleration);
    // The cast only lets the integer share the float message path; the values near the range print
    // unchanged.
    p.require(s.displayGears >= 0 && s.displayGears <= 9, "displayGears", "must be within 0..9",
              static_cast<float>(s.displayGears));
    p.positive("brakeForce", s.brakeForce);
    p.positive("handbrakeForce", s.handbrakeForce);
    // Below 60 degrees the tangent in ackermann() stays finite and the turning radius well above
    // zero: at 60 degrees, a 2.5 m wheelbase still gives about 1.44 m.
    p.require(s.steeringLockDeg > 0.0f && s.steeringLockDeg < 60.0f, "steeringLockDeg",
              "must be within 0..60 (exclusive)", s.steeringLockDeg);
    p.fraction("steeringLockAtTopSpeed", s.steeringLockAtTopSpeed);
    // Strictly below top speed, because steeringLock() divides by the difference of the two.
    p.require(s.fullLockSpeedKmh >= 0.0f && s.fullLockSpeedKmh < s.topSpeedKmh, "fullLockSpeedKmh",
              "must be >= 0 and < topSpeedKmh", s.fullLockSpeedKmh);
    p.positive("steeringRateDegPerSecond", s.steeringRateDegPerSecond);
    p.positive("standstillSpeedKmh", s.standstillSpeedKmh);
    p.nonNegative("directionChangeSeconds", s.directionChangeSeconds);
    // Only meaningful once mass and springs are sane.
    if (s.massKg > 0.0f && s.suspensionStiffness > 0.0f && s.suspensionRestLength > 0.0f) {
        // By default the limit is 0.16 m against a sag of 0.081 m; at that mass and rest length
        // the rate must exceed about 17,600 N/m. The remaining fifth keeps some travel for bumps.
        p.require(staticSag(s) < 0.8f * s.suspensionRestLength, "suspensionStiffness",
                  "is too soft: the car's weight would use up 80% of suspensionRestLength",
                  s.suspensionStiffness);
    }
    return p.take();
}

void requireValid(const VehicleSettings& settings) {
    const auto problems = validate(settings);
    if (problems.empty()) return;
    std::string message = "invalid vehicle settings:";
    // Each problem goes on its own indented line, so the exception text shows everything to
    // correct at once.
    for (const auto& line : problems) message += "\n  " + line;
    throw std::invalid_argument(message);
}

}  // namespace platform
