#pragma once
// "Sandbox": a tiny scene for exercising the engine and the driver. A persistent keeper counts
// frames across loads, a counter sits in the scene with a few operations the driver can call.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace scenes {

class SandboxCounter : public platform::Behaviour {
public:
    static platform::Handle<SandboxCounter> instance;
    static int starts;  // class-wide: how often a counter started in this app run

    int count = 0;
    float speed = 0.5f;
    bool ticking = true;
    std::string label = "ready";
    int frames = 0;

    void add(int n) { count += n; }
    void setLabel(std::string text) { label = std::move(text); }
    /// Saves the count in the store under "sandboxCount".
    void save();
    /// Restores the count from "sandboxCount".
    void load();
    /// Moves 1 m forward, turning 90 degrees, every 0.5 s of game time.
    void startWalking();
    void reload();

protected:
    void onCreate() override;
    void onStart() override;
    void onTick() override;
};

/// Registers the "Sandbox" scene on `engine`.
void registerSandbox(platform::Engine& engine);

}  // namespace scenes
