#include "services/register_services.h"

#include "platform/core/class_registry.h"
#include "services/FirebaseManager.h"
#include "services/GDPRScript.h"

using platform::ClassDef;

void registerServices() {
    platform::ClassRegistry::global().define<FirebaseManager>("FirebaseManager", [](ClassDef<FirebaseManager>& c) {
        // Ahead of every scene behaviour, which read its settings in their own ticks.
        c.priority(-100);
        INSTANCE(c, Instance);
        STATIC_FIELD(c, isInitialized);
        STATIC_FIELD(c, isVariablesFetched);
        FIELD(c, adsPriority);
        FIELD(c, admobAds);
        FIELD(c, unityAds);
        FIELD(c, fbAds);
        FIELD(c, mainMenuAds);
        FIELD(c, gamePlaySmallBanner);
        FIELD(c, ModernModeAd);
        FIELD(c, CarSelectionAd);
        FIELD(c, adaptivebannerad);
        FIELD(c, isNativeAd);
        FIELD(c, isAppOpenAd);
        FIELD(c, isgameplayads);
        FIELD(c, istaptostart);
        FIELD(c, isMediumRectBanner);
        FIELD(c, Enable_GDPR_in_Game);
        FIELD(c, isinterstitialAd);
        FIELD(c, crossPromoImg);
        FIELD(c, imgLink);
        FIELD(c, crossPromoImgModeSelection);
        FIELD(c, crossPromoImageLinkModeSelection);
        // Only the one-name form (the only one a registered operation can take): the control
        // wiring passes at most one argument.
        OP(c, LogCustomEvent);
        OP(c, FetchRemoteConfigDataAsync);
    });
    platform::ClassRegistry::global().define<GDPRScript>("GDPRScript", [](ClassDef<GDPRScript>& c) {
        // Its one field is a form object of the consent service, not a value to register; the
        // form can be loaded again by name (a way back to the choice).
        OP(c, LoadConsentForm);
        OP(c, ShowPrivacyOptions);
    });
}
