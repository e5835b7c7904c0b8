#include "menu/GetImageFromURL.h"

#include "menu/menu_support.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/image/picture_service.h"

using namespace platform;

namespace {

/// The empty link is not an address: nothing is asked of the device for it.
void openLink(const std::string& url) {
    if (!url.empty()) Device::openUrl(url);
}

}  // namespace

void GetImageFromURL::onStart() {
    // The addresses are taken now, before any waiting.
    const FirebaseManager* fm = FirebaseManager::Instance.get();
    startSequence(DownloadImage(fm ? fm->crossPromoImg : std::string()));
    startSequence(DownloadImageModeSelection(fm ? fm->crossPromoImgModeSelection : std::string()));
}

Routine GetImageFromURL::DownloadImage(std::string MediaUrl) {
    return download(std::move(MediaUrl), &GetImageFromURL::rawImage, &FirebaseManager::imgLink,
                    &GetImageFromURL::crossPromoLink);
}

Routine GetImageFromURL::DownloadImageModeSelection(std::string MediaUrl) {
    return download(std::move(MediaUrl), &GetImageFromURL::rawImageModeSelection,
                    &FirebaseManager::crossPromoImageLinkModeSelection, &GetImageFromURL::crossPromoLinkModeSelection);
}

Routine GetImageFromURL::download(std::string url, Picture GetImageFromURL::*view, std::string FirebaseManager::*link,
                                  std::string GetImageFromURL::*target) {
    co_await waitUntil([] { return FirebaseManager::isInitialized; });
    // The link is read after the wait: it may come from a later fetch than the address.
    if (const FirebaseManager* fm = FirebaseManager::Instance.get()) this->*target = fm->*link;
    PictureRequest request = Pictures::get(url);
    co_await waitFor(request.op());
    if (request.failed()) {
        Debug::LogError(request.error());
        co_return;
    }
    if (PictureView* v = (this->*view).get()) {
        v->setPicture(request.picture());
        v->gameObject().setActive(true);
    }
}

void GetImageFromURL::OpenStore() {
    menu_support::logEvent("Cross_Promo_Main_Menu");
    openLink(crossPromoLink);
}

void GetImageFromURL::OpenStoreModeSelection() {
    menu_support::logEvent("Cross_Promo_Mode_Selection");
    openLink(crossPromoLinkModeSelection);
}
