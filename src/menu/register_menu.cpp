#include "menu/register_menu.h"

#include "menu/Loading.h"
#include "platform/core/class_registry.h"

using platform::ClassDef;
using platform::ClassRegistry;

namespace {

void defineLoading(ClassDef<Loading>& c) {
    FIELD(c, LoadingSceneName);
    FIELD(c, sliderBar);
    FIELD(c, TapToStart);
    FIELD(c, counter);
    OP(c, LoadScene);
}

}  // namespace

void registerMenu() {
    ClassRegistry& r = ClassRegistry::global();
    r.define<Loading>("Loading", defineLoading);
}
