#pragma once
// The five sibling-game buttons that both the menu and the play scene carry: each logs its
// event ("Cross_Promo_" and the game's name) and then opens that game's store page. An empty
// link (no build setting) opens nothing.

#include <cstddef>
#include <string>

#include "menu/build_links.h"
#include "platform/device/device.h"
#include "services/FirebaseManager.h"

namespace cross_promo {

/// Sibling game `index` (in kSiblingGames order, 0..4): its event, then its store page.
inline void openSibling(const BuildLinks& links, std::size_t index) {
    if (FirebaseManager* f = FirebaseManager::Instance.get())
        f->LogCustomEvent(std::string("Cross_Promo_") + kSiblingGames[index]);
    const std::string& url = links.siblingStoreLinks[index];
    if (!url.empty()) platform::Device::openUrl(url);
}

}  // namespace cross_promo
