// The way back to the consent choice: the menu scene's own consent flow, and the settings
// panel's "Privacy" button that asks it to show the form again.

#include "scenes/menu/menu_ui.h"

namespace scenes::menu {

using namespace platform;

GDPRScript& privacyFlow(Engine& e) { return e.createObject("GDPR").addComponent<GDPRScript>(); }

kit::PanelButton privacyEntry(GDPRScript& gdpr, const kit::At& at) {
    kit::PanelButton b{"PrivacyOptionsButton", "PRIVACY", kit::Icon::Gear, kit::Style::Info, at};
    b.also = [&gdpr](Button& button) { kit::wire(button, gdpr, &GDPRScript::ShowPrivacyOptions); };
    return b;
}

}  // namespace scenes::menu
