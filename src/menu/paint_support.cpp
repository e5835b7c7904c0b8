/*
 * Gives a car body the colour of the paint swatch whose number is stored for that car.
 * paintFromStore has validSwatch replace a number outside the list by 0, then copies the swatch
 * image's colour; if the image or the body renderer is missing, it logs an error and leaves the
 * body unchanged.
 */
#include "menu/paint_support.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/store/store.h"
#include "platform/ui/ui_elements.h"
#include "progress/keys.h"

using namespace platform;

namespace paint_support {

int validSwatch(const std::vector<Object>& swatches, int index, std::string_view who, std::string_view what) {
    if (index >= 0 && size_t(index) < swatches.size()) return index;
    Debug::LogError(std::string(who) + ": " + std::string(what) + " " + std::to_string(index) + " is not one of the " +
                    std::to_string(swatches.size()) + " paint swatches; using swatch 0");
    return 0;
}

void paintFromStore(int k, const std::vector<Object>& swatches, const Body& body, std::string_view who) {
    // Cars count from 1, so car 1 reads element 0; `k` must be at least 1.
    const std::string_view key = progress::kCarColorKeys[size_t(k - 1)];
    const int index = validSwatch(swatches, Store::GetInt(key), who, key);
    // validSwatch returns 0 even for an empty list, so emptiness is tested before indexing.
    GameObject* swatch = swatches.empty() ? nullptr : swatches[size_t(index)].get();
    ImageView* image = swatch ? swatch->getComponent<ImageView>() : nullptr;
    MeshRenderer* r = body.get();
    if (!image || !r) {
        Debug::LogError(
            std::string(who) + ": cannot paint car " + std::to_string(k) + ": " +
            (image ? "it has no body renderer" : "paint swatch " + std::to_string(index) + " has no image"));
        return;
    }
    r->colour = image->colour;
}

}  // namespace paint_support
