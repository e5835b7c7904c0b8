// The play scene's buttons of the five sibling games, the same as the menu's.

#include "menu/cross_promo.h"
#include "play/GameManager.h"

void GameManager::AD_Zarnik() { cross_promo::openSibling(links, 0); }
void GameManager::AD_Quolby() { cross_promo::openSibling(links, 1); }
void GameManager::AD_Ferrand() { cross_promo::openSibling(links, 2); }
void GameManager::AD_Tobbit() { cross_promo::openSibling(links, 3); }
void GameManager::AD_Wexley() { cross_promo::openSibling(links, 4); }
