/*
 * Hands a button's reward choice over to the ad controller.
 */
#include "ads/SetRewardType.h"

#include "ads/AdsManager.h"

using namespace platform;

void SetRewardType::SetCurrentRewardAdType() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->currentRewardAdType = currentRewardAdType;
}
