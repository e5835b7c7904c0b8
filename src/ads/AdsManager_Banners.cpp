// Banners: at most one banner strip and one medium rectangle of the primary network. A held view
// stays held after a failed load; only the destroy operations drop it. The medium rectangle is
// hidden while it loads, so one that nobody asked to show never appears.

#include "ads/AdsManager.h"
#include "platform/core/engine.h"
#include "services/FirebaseManager.h"

using namespace platform;

namespace {

/// A position value from scene data or the driver, or nullopt (with an error line) for one the
/// network does not have.
std::optional<AdPosition> positionOf(int value) {
    // The raw int is tested before the cast, because casting an arbitrary number would give an
    // AdPosition that names no position. Both ends belong to the range: going by the error text, 0
    // and 6 pass, while -1 and 7 give the error line and nullopt.
    if (value < int(AdPosition::Top) || value > int(AdPosition::Center)) {
        Debug::LogError("not a banner position: " + std::to_string(value) + " (0 to 6)");
        return std::nullopt;
    }
    return AdPosition(value);
}

// May be null, so callers test the pointer before reading a switch; a missing instance then counts
// as switched off.
FirebaseManager* remote() {
    return FirebaseManager::Instance.get();
}

}  // namespace

void AdsManager::InitialzeAdmobBannerAd() {
    if (isAdsRemovedByReward) return;
    Debug::Log("Initializing Admob Banner Ad...");
    LoadBannerAd();
}

void AdsManager::LoadBannerAd() {
    // A request under way ends the call before any view is touched, so the held view never gets a
    // second loadAd while the first is pending.
    if (isLoadingAdmobBanner) return;
    if (isAdsRemovedByReward || !isNetConnected || isBannerLoaded) return;
    Debug::Log("Loading Admob Banner Ad...");
    PrimaryAdNetwork* p = primary();
    if (!p) return;
    // A view is built only when none is held. A retry after a failed load therefore keeps the id,
    // size and position the view was created with.
    if (!bannerAd) {
        struct Kind {
            const std::string& id;
            AdSize size;
            const char* emptyMessage;
        };
        // Whatever is neither normal nor smart falls through to the adaptive kind, the only one
        // whose size depends on adwidth.
        const Kind kind =
            selectedBannerType == BannerType::NormalBanner
                ? Kind{admobNormalBannerId, AdSize::standard(), "Admob Normal Banner ID Cannot Be Empty..."}
            : selectedBannerType == BannerType::SmartBanner
                ? Kind{admobSmartBannerId, AdSize::smart(), "Admob Smart Banner ID Cannot Be Empty..."}
                : Kind{admobAdaptiveBannerId, AdSize::anchoredAdaptive(adwidth),
                       "Admob Adaptive Banner ID Cannot Be Empty..."};
        // Tested before the view exists and before the loading flag goes up, so a call with an
        // empty id leaves no state behind and a later call can try again.
        if (kind.id.empty()) {
            Debug::Log(kind.emptyMessage);
            return;
        }
        bannerAd = p->createBanner(kind.id, kind.size, selectedBannerPosition);
    }
    // Attached on every load of the held view, as the network's events allow.
    bannerAd->onAdLoaded.add(alive([](AdsManager& a) { a.HandleOnBannerAdLoaded(); }));
    bannerAd->onAdFailedToLoad.add(
        alive([](AdsManager& a, const AdError& e) { a.HandleOnBannerAdFailedToLoad(e); }));
    bannerAd->loadAd(AdRequest{});
    isLoadingAdmobBanner = true;
}

// Only the result is recorded here; unlike the medium rectangle's handler, this one does not touch
// the view's visibility.
void AdsManager::HandleOnBannerAdLoaded() {
    isBannerLoaded = true;
    isLoadingAdmobBanner = true;
    Debug::Log("HandleOnBannerAdLoaded event received... Banner Is Loaded...");
}

// With both flags down and the view still held, the next LoadBannerAd asks the same view again. No
// retry starts from here.
void AdsManager::HandleOnBannerAdFailedToLoad(const AdError& error) {
    isBannerLoaded = false;
    isLoadingAdmobBanner = false;
    Debug::Log("HandleOnBannerAdFailedToLoad event received with message: " + error.text());
}

// A held view is shown even if its load has not finished. Without one, the call only starts a
// load.
void AdsManager::ShowBanner() {
    if (isAdsRemovedByReward || !isNetConnected) return;
    if (bannerAd) {
        bannerAd->show();
        return;
    }
    // The adaptive switch gates every banner kind.
    FirebaseManager* f = remote();
    // The remote switches are asked only when no view is held; turning them off later does not
    // stop a held banner from being shown.
    if (f && f->adaptivebannerad && f->admobAds) InitialzeAdmobBannerAd();
}

// The view and its flags are kept, so ShowBanner can bring the banner back without a new load.
void AdsManager::HideBanner() {
    if (bannerAd) bannerAd->hide();
}

void AdsManager::DestroyBanner() {
    if (bannerAd) {
        bannerAd->destroy();
        bannerAd.reset();
    }
    // Cleared even when no view is held: either flag left true would end the next LoadBannerAd at
    // its first tests.
    isLoadingAdmobBanner = false;
    isBannerLoaded = false;
}

void AdsManager::ChangeBannerPosition(int position) {
    std::optional<AdPosition> at = positionOf(position);
    if (!at) return;
    // Remembered even without a view, so a banner created later starts there. A rejected value
    // changes neither the stored position nor the view.
    selectedBannerPosition = *at;
    if (bannerAd) bannerAd->setPosition(*at);
}

void AdsManager::ChangeBannerSize(int width) {
    // Stored before the network is looked up: if there is none, the width still applies when
    // LoadBannerAd later creates an adaptive view.
    adwidth = width;
    // The replaced view is released, not destroyed; the new one loads when a load is asked for.
    if (PrimaryAdNetwork* p = primary())
        bannerAd =
            p->createBanner(admobAdaptiveBannerId, AdSize::anchoredAdaptive(width), selectedBannerPosition);
}

void AdsManager::InitialzeAdmobMediumRectBannerAd() {
    if (isAdsRemovedByReward) return;
    if (admobMediumRectBannerId.empty()) {
        Debug::Log("Admob MediumRect Banner ID Cannot Be Empty...");
        return;
    }
    Debug::Log("Initializing Admob MediumRect Banner Ad...");
    LoadAdmobMediumRectBannerAd();
}

void AdsManager::LoadAdmobMediumRectBannerAd() {
    if (isAdmobRectBannerLoading) return;
    if (isAdsRemovedByReward || !isNetConnected || isMediumBannerLoaded) return;
    Debug::Log("Loading Medium Rect Banner.");
    PrimaryAdNetwork* p = primary();
    if (!p) return;
    // The rectangle starts at the top left each time it is created; selectedBannerPosition plays
    // no part.
    if (!mediumBannerAd)
        mediumBannerAd =
            p->createBanner(admobMediumRectBannerId, AdSize::mediumRectangle(), AdPosition::TopLeft);
    mediumBannerAd->onAdLoaded.add(alive([](AdsManager& a) { a.HandleOnMediumRectBannerAdLoaded(); }));
    mediumBannerAd->onAdFailedToLoad.add(
        alive([](AdsManager& a, const AdError& e) { a.HandleOnMediumRectBannerAdFailedToLoad(e); }));
    mediumBannerAd->loadAd(AdRequest{});
    // Hidden right after the request and marked as not showing, so that the loaded handler can
    // tell whether anybody asked for it in the meantime.
    mediumBannerAd->hide();
    isMediumBannerShowing = false;
    isAdmobRectBannerLoading = true;
}

void AdsManager::HandleOnMediumRectBannerAdLoaded() {
    Debug::Log("HandleOnMediumRectBannerAdLoaded event received... Banner Is Loaded...");
    // If ShowMediumRectBanner ran during the load, isMediumBannerShowing is true and the rectangle
    // stays visible; otherwise it is hidden again on arrival.
    if (mediumBannerAd && !isMediumBannerShowing) mediumBannerAd->hide();
    isAdmobRectBannerLoading = false;
    isMediumBannerLoaded = true;
}

void AdsManager::HandleOnMediumRectBannerAdFailedToLoad(const AdError& error) {
    Debug::Log("HandleOnMediumRectBannerAdFailedToLoad event received with message: " + error.text());
    isAdmobRectBannerLoading = false;
    isMediumBannerLoaded = false;
}

// With no view held, the first call only starts a hidden load; a later call finds the view and
// shows it.
void AdsManager::ShowMediumRectBanner() {
    if (isAdsRemovedByReward || !isNetConnected) return;
    if (mediumBannerAd) {
        mediumBannerAd->show();
        isMediumBannerShowing = true;
        return;
    }
    FirebaseManager* f = remote();
    if (f && f->admobAds && f->isMediumRectBanner) LoadAdmobMediumRectBannerAd();
}

void AdsManager::HideMediumRectBanner() {
    if (!mediumBannerAd) return;
    mediumBannerAd->hide();
    // Lowering the flag matters during a load too: it makes the loaded handler keep the rectangle
    // hidden.
    isMediumBannerShowing = false;
}

void AdsManager::DestroyMediumRectBanner() {
    // One still loading, or whose load failed, is left alone.
    if (!isMediumBannerLoaded) return;
    if (mediumBannerAd) {
        mediumBannerAd->destroy();
        mediumBannerAd.reset();
    }
    isMediumBannerLoaded = false;
    isMediumBannerShowing = false;
}

void AdsManager::ChangeMediumRectBannerPosition(int position) {
    std::optional<AdPosition> at = positionOf(position);
    // The value is checked first, so a bad one is logged even with no view. A good one is dropped
    // when nothing is held, unlike the banner's position, which is remembered.
    if (at && mediumBannerAd) mediumBannerAd->setPosition(*at);
}
