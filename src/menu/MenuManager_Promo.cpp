// The menu's buttons of the five sibling games.

#include "menu/MenuManager.h"
#include "menu/cross_promo.h"

// The number is the game's position in kSiblingGames, so 0 logs "Cross_Promo_Zarnik"; reordering
// that list means renumbering these calls.
void MenuManager::AD_Zarnik() { cross_promo::openSibling(links, 0); }
void MenuManager::AD_Quolby() { cross_promo::openSibling(links, 1); }
void MenuManager::AD_Ferrand() { cross_promo::openSibling(links, 2); }
void MenuManager::AD_Tobbit() { cross_promo::openSibling(links, 3); }
void MenuManager::AD_Wexley() { cross_promo::openSibling(links, 4); }
