#pragma once
// The two promotion pictures of the menu scene: one on the main menu, one on the mode
// selection. Their addresses and links come from the remote settings. At scene start each
// download is started with the address the settings controller holds at that moment; it waits
// for the services to start, then copies the link that is current by then, so the two may come
// from different fetches. A picture that arrives switches its view on (it is never switched off
// again here); a failed download writes its error text to the log and leaves the view off.
// Tapping a picture logs its event and opens its link.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_elements.h"

class FirebaseManager;

class GetImageFromURL : public platform::Behaviour {
public:
    using Picture = platform::Handle<platform::PictureView>;

    /// The main-menu promotion picture; its object is off until its picture has arrived.
    Picture rawImage;
    /// The mode-selection promotion picture; the same.
    Picture rawImageModeSelection;
    /// Opened by the main-menu picture; copied from the remote settings after the wait.
    std::string crossPromoLink;
    /// Opened by the mode-selection picture; the same.
    std::string crossPromoLinkModeSelection;

    /// Logs "Cross_Promo_Main_Menu" and opens `crossPromoLink` (an empty link opens nothing).
    void OpenStore();
    /// Logs "Cross_Promo_Mode_Selection" and opens `crossPromoLinkModeSelection`.
    void OpenStoreModeSelection();
    /// Waits for the services, copies the main-menu link, downloads `MediaUrl` into `rawImage`.
    platform::Routine DownloadImage(std::string MediaUrl);
    /// The same for the mode-selection picture and its link.
    platform::Routine DownloadImageModeSelection(std::string MediaUrl);

protected:
    void onStart() override;

private:
    /// Waits for the services, copies the settings' `link` into `target`, then one GET of `url`;
    /// on success the picture goes into `view`, which is switched on.
    platform::Routine download(std::string url, Picture GetImageFromURL::*view, std::string FirebaseManager::*link,
                               std::string GetImageFromURL::*target);
};
