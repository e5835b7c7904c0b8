#pragma once
// Orbit settings that a scene may carry on a camera; nothing acts on them (the component's start
// and frame tick do nothing). Angles are degrees.

#include "platform/core/behaviour.h"

class OrbitCam : public platform::Behaviour {
public:
    float orbitX = 0.0f;
    float orbitY = 0.0f;
    /// Pitch bounds.
    float minOrbitY = 20.0f;
    float maxOrbitY = 80.0f;
    float orbitXSpeed = 50.0f;
    float orbitYSpeed = 50.0f;
    /// Smoothing rate.
    float orbitSmooth = 10.0f;
    /// Reset bookkeeping.
    float orbitResetTimer = 0.0f;
    float oldOrbitX = 0.0f;
    float oldOrbitY = 0.0f;
};
