#pragma once
// Sits on a reward button: the button stores what its rewarded ad pays in the ad controller
// before (or after) asking for the ad; the controller reads it only when the reward arrives.

#include "ads/AdTypes.h"
#include "platform/core/behaviour.h"

class SetRewardType : public platform::Behaviour {
public:
    /// What this button's ad pays. Scene data.
    RewardAdType currentRewardAdType = RewardAdType::FixedCoins;

    /// Copies `currentRewardAdType` into the ad controller; nothing when there is none.
    void SetCurrentRewardAdType();
};
