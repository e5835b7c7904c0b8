#pragma once
// Small helpers the menu controller's files share: switching objects and texts that may be
// unset, the remote switches, the ad controller and the analytics door.

#include <string>

#include "ads/AdsManager.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_elements.h"
#include "services/FirebaseManager.h"

namespace menu_support {

inline void show(const platform::Handle<platform::GameObject>& o, bool on) {
    if (platform::GameObject* g = o.get()) g->setActive(on);
}
inline void write(const platform::Handle<platform::TextView>& t, const std::string& text) {
    if (platform::TextView* v = t.get()) v->text = text;
}
inline AdsManager* ads() { return AdsManager::Instance.get(); }
/// A remote switch; off while the settings controller is missing.
inline bool remoteOn(bool FirebaseManager::*flag) {
    FirebaseManager* f = FirebaseManager::Instance.get();
    return f && f->*flag;
}
inline void logEvent(const std::string& name) {
    if (FirebaseManager* f = FirebaseManager::Instance.get()) f->LogCustomEvent(name);
}

}  // namespace menu_support
