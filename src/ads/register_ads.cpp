#include "ads/register_ads.h"

#include "ads/AdsManager.h"
#include "ads/SetRewardType.h"

void registerAds() {
    AdsManager::registerClass();
    SetRewardType::registerClass();
}
