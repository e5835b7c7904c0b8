#include "services/register_services.h"

#include "services/FirebaseManager.h"

void registerServices() { FirebaseManager::registerClass(); }
