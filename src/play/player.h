#pragma once
// The rules of a parking level, on the player's car: obstacle contacts counted against the
// mode's limit with a 0.5 s cool-down, the counter text, failure at the limit, and the finish
// with its celebration figure.

#include "platform/core/behaviour.h"
#include "platform/core/object_template.h"
#include "platform/ui/ui_elements.h"

class player : public platform::Behaviour {
public:
    platform::ObjectTemplate playerObj;               ///< the celebration figure
    platform::Handle<platform::GameObject> playerSpawnPoint;
    platform::Handle<platform::GameObject> myConfetti;
    int noofcollisions = 0;
    bool openforcollision = true;
    int triggercount = 0;
    platform::Handle<platform::GameObject> soundObj;
    platform::Handle<platform::TextView> collisiontxt;

    /// Re-opens counting (scheduled 0.5 s after a counted contact).
    void collision() { openforcollision = true; }
    /// The celebration: a dancing figure, then the completion.
    void playerDance();

protected:
    void onStart() override;
    void onContactEnter(platform::GameObject& other) override;
    void onTriggerEnter(platform::GameObject& other) override;

private:
    void writeCounter();
    void freeze();
    void playSound(size_t child);
};
