// What the completion shows before its panel: the "PARKED!" badge at once, the ad-loading notice
// for the two seconds before the interstitial, and the skip button during the celebration.

#include "scenes/buspark/panels.h"

namespace scenes::buspark {

using namespace platform;

namespace {

// Builds a scrim with a rounded notice over it, in a layer of its own, so hiding the root hides
// both together.
void buildAdLoadingPanel(GameObject& canvas, GameManager& gm) {
    GameObject& root = kit::layer(canvas, "adLoadingPanel");
    kit::scrim(root, "Scrim");
    GameObject& toast = root.createChild("Toast");
    toast.addComponent<RectTransform>().place({0.5f, 1}, {560, 132}, {0, -120});
    auto& bg = toast.addComponent<ImageView>();
    bg.colour = {0.05f, 0.07f, 0.14f, 0.88f};
    // Half the height of 132, which turns the short ends into semicircles.
    bg.cornerRadius = 66;
    bg.borderWidth = 3;
    bg.borderColour = {1, 1, 1, 0.2f};
    bg.shadowColour = kit::colour::shadow;
    bg.shadowOffset = {0, 10};
    bg.shadowBlur = 20;
    // The spinner is anchored to the plate's left edge and the label to its right edge; left
    // alignment makes the words begin on the spinner's side.
    spinner(toast, "Spinner", {{0, 0.5f}, {84, 84}, {30, 0}}, kit::colour::accent);
    auto& t = kit::label(toast, "Text", "Loading ad...", {{1, 0.5f}, {400, 100}, {-36, -2}}, kit::size::body);
    t.align = HAlign::Left;
    // Hidden once its children are in place, so the handle given to the controller refers to a
    // finished panel that starts out of sight.
    root.setActive(false);
    gm.adLoadingPanel = &root;
}

/// A parking sign and "PARKED!" on a green plate, high in the middle of the screen.
void buildParkedBadge(GameObject& canvas, GameManager& gm) {
    GameObject& root = kit::layer(canvas, "parkingImg");
    GameObject& plate = root.createChild("Plate");
    plate.addComponent<RectTransform>().place({0.5f, 0}, {760, 200}, {40, 170});
    auto& img = plate.addComponent<ImageView>();
    img.colour = kit::colour::primary;
    img.colourBottom = kit::colour::primaryDark;
    img.cornerRadius = 48;
    img.borderWidth = 7;
    img.borderColour = kit::colour::paper;
    img.shadowColour = {0, 0, 0, 0.45f};
    img.shadowOffset = {0, 16};
    img.shadowBlur = 28;
    img.rotationDegrees = -3;
    // The badge is for show: with this off on both the plate and the sign, their images do not
    // catch taps meant for what lies behind.
    img.raycastTarget = false;
    GameObject& sign = plate.createChild("Sign");
    // The offset of -60 from the plate's left edge makes the sign stick out past it.
    sign.addComponent<RectTransform>().place({0, 0.5f}, {170, 170}, {-60, 0});
    auto& s = sign.addComponent<ImageView>();
    s.colour = kit::colour::info;
    s.colourBottom = kit::colour::infoDark;
    s.cornerRadius = 30;
    s.borderWidth = 8;
    s.borderColour = kit::colour::paper;
    s.shadowColour = kit::colour::shadow;
    s.shadowOffset = {0, 8};
    s.shadowBlur = 14;
    s.rotationDegrees = -8;
    s.raycastTarget = false;
    kit::label(sign, "P", "P", {{0.5f, 0.5f}, {170, 170}, {0, -4}}, 128);
    auto& t = kit::label(plate, "Title", "PARKED!", {{1, 0.5f}, {600, 180}, {-20, -4}}, 110);
    t.outlineWidth = 6;
    t.outlineColour = {0.04f, 0.3f, 0.12f, 1};
    root.setActive(false);
    gm.parkingImg = &root;
}

// The button sits directly on the canvas without a layer, so its own object is what gets hidden
// and handed to the controller.
void buildSkipButton(GameObject& canvas, GameManager& gm) {
    Button& skip = kit::pill(canvas, "Skipbtn", "SKIP", kit::Icon::Next, kit::Style::Ghost, {{1, 1}, {280, 100}, {-48, -48}});
    // Skipping the celebration goes straight to the complete panel.
    kit::wire(skip, gm, &GameManager::showCompletePanel);
    skip.gameObject().setActive(false);
    gm.Skipbtn = &skip.gameObject();
}

}  // namespace

// Adds three separate objects to the canvas and leaves them inactive; the controller shows them
// later through the handles set here. The controller must exist before this call, as the builders
// write to it and the skip button is wired to it.
void buildCompletionOverlays(GameObject& canvas, GameManager& gm) {
    buildAdLoadingPanel(canvas, gm);
    buildParkedBadge(canvas, gm);
    buildSkipButton(canvas, gm);
}

}  // namespace scenes::buspark
