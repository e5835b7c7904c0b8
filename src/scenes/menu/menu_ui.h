#pragma once
// The builders the menu's UI is made of, one per group of screens; each builds into a canvas and
// sets the MenuManager fields of what it builds. Every screen and panel is a table of rows
// (kit::PanelRow and kit::PanelButton), wired to the controller by member.

#include <string>
#include <vector>

#include "content/cars/car_catalogue.h"
#include "menu/MenuManager.h"
#include "platform/audio/audio_clip.h"
#include "scenes/kit/brand.h"
#include "scenes/kit/panel_rows.h"
#include "services/GDPRScript.h"

namespace scenes::menu {

using kit::At;
using platform::GameObject;

/// Where a screen's back (or quit) button sits: the top-left corner.
inline constexpr At kBackCorner{{0, 0}, {120, 120}, {40, 36}};

/// A call of `MenuManager::activePanel` with a fixed panel name.
kit::Call panel(const char* name);
/// A full-screen screen layer named `name`, dimmed by `dim` (alpha 0..1) over the showroom; it
/// plays `swish` each time it is switched on.
GameObject& screen(GameObject& canvas, const std::string& name, float dim,
                   std::shared_ptr<const platform::AudioClip> swish);
/// A title plate at the top centre of a screen.
void titlePlate(GameObject& screen, const std::string& title, glm::vec4 fill);

/// The main menu, the garage and the mode selection.
void buildScreens(GameObject& canvas, MenuManager& mm, const std::vector<CarSpec>& cars,
                  std::shared_ptr<const platform::AudioClip> swish);
/// The garage: the car card with its handling bars, the arrows, the buy and video controls.
void buildGarage(GameObject& canvas, MenuManager& mm, const std::vector<CarSpec>& cars,
                 std::shared_ptr<const platform::AudioClip> swish);
/// The two panels a paid video leads to in the menu: the free-coins offer and the
/// congratulation on a car unlocked by videos.
void buildRewardPanels(GameObject& canvas, MenuManager& mm);
/// The common frame of the level lists and the 30 level buttons of each mode.
void buildLevelLists(GameObject& canvas, MenuManager& mm, std::shared_ptr<const platform::AudioClip> swish);
/// Settings, quit and the message panels.
void buildPanels(GameObject& canvas, MenuManager& mm);
/// The promotion pictures and the sibling games' tray, over the screens already built; on the
/// main menu they keep below `coinChip` when an ad banner moves it down.
void buildCrossPromo(platform::Engine& e, MenuManager& mm, GameObject& coinChip);
/// The consent flow of the menu scene on its own object, which the settings' "Privacy" entry
/// asks to show the form again.
GDPRScript& privacyFlow(platform::Engine& e);
/// The settings' "Privacy" button at `at`: it opens the consent form through `gdpr`.
kit::PanelButton privacyEntry(GDPRScript& gdpr, const kit::At& at);
/// Where the coin counter stands on its own: the top right.
inline constexpr kit::At kCoinChipAt{{1, 0}, {320, 96}, {-40, 48}};
/// The coin counter, shown over every screen; a tap opens the free-coins offer. It moves down
/// out from under an ad banner at the top.
GameObject& buildCoinChip(GameObject& canvas, MenuManager& mm);

}  // namespace scenes::menu
