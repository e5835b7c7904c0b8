#include "ads/SetRewardType.h"

#include "ads/AdsManager.h"
#include "platform/core/class_registry.h"

using namespace platform;

void SetRewardType::SetCurrentRewardAdType() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->currentRewardAdType = currentRewardAdType;
}

void SetRewardType::registerClass() {
    ClassRegistry::global().define<SetRewardType>("SetRewardType", [](ClassDef<SetRewardType>& c) {
        c.field("currentRewardAdType", &SetRewardType::currentRewardAdType)
            .op("SetCurrentRewardAdType", &SetRewardType::SetCurrentRewardAdType);
    });
}
