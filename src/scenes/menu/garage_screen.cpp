// The garage screen over the showroom: the card of the car on show (left), the two arrows in front
// of the turntable, the buy controls (price and videos) and the select button (right). The band
// along the bottom and the space right of the car, under the buy controls, are kept clear for the
// paint controls of cars 1 to 4.

#include "scenes/kit/kit.h"
#include "scenes/menu/garage_card.h"
#include "scenes/menu/menu_ui.h"
#include "scenes/menu/paint_bar.h"

namespace scenes::menu {

using namespace platform;
using glm::vec4;
using kit::Icon;
using kit::Style;

namespace {

// Narrow enough to leave the car on show clear on a 4:3 screen.
constexpr float kCardWidth = 380, kBarsTop = 262, kBarStep = 60;
/// The four bars, each in a colour of its own so they read apart at a glance.
struct BarKind {
    const char* name;
    vec4 top, bottom;
};
const BarKind kBars[] = {
    {"TOP SPEED", kit::colour::accent, kit::colour::accentDark},
    {"ACCELERATION", kit::colour::danger, kit::colour::dangerDark},
    {"TURNING", kit::colour::info, kit::colour::infoDark},
    {"GRIP", kit::colour::primary, kit::colour::primaryDark},
};

/// A small rounded chip with an icon and a text, for the card's status line.
TextView& chip(GameObject& parent, const std::string& name, Icon icon, const std::string& text, const At& at,
               vec4 fill, vec4 tint) {
    GameObject& c = kit::box(parent, name, at, fill, fill, at.size.y / 2);
    kit::iconImage(c, "Icon", icon, {{0, 0.5f}, {at.size.y * 0.7f, at.size.y * 0.7f}, {at.size.y * 0.18f, 0}},
                   tint);
    auto& t =
        kit::label(c, "Text", text, {{0, 0.5f}, {at.size.x - at.size.y, at.size.y}, {at.size.y * 0.95f, -2}},
                   kit::size::small + 2);
    t.align = HAlign::Left;
    return t;
}

/// The card: number, name and lock, the status line (owned, or price and videos), the bars.
void carCard(GameObject& root, MenuManager& mm, GarageCard& card) {
    GameObject& plate = kit::panel(root, "CarCard", {{0, 0}, {kCardWidth, 540}, {40, 170}});
    card.number = &kit::label(plate, "Number", "", {{0, 0}, {240, 36}, {28, 22}}, kit::size::small,
                              kit::colour::accent);
    card.number->align = HAlign::Left;
    card.name = &kit::label(plate, "Name", "", {{0, 0}, {kCardWidth - 56, 60}, {28, 60}}, kit::size::heading);
    card.name->align = HAlign::Left;
    card.lock = &kit::badge(plate, "Lock", Icon::Lock, kit::colour::danger, {{1, 0}, {52, 52}, {-18, 14}});

    // Owned, or for sale: the price, and under it the videos watched towards an unlock.
    const vec4 dark{0.05f, 0.07f, 0.14f, 0.55f};
    GameObject& owned = plate.createChild("Owned");
    owned.addComponent<RectTransform>().stretch();
    chip(owned, "Chip", Icon::Star, "OWNED", {{0, 0}, {200, 56}, {28, 132}}, kit::colour::primary,
         kit::colour::paper);
    kit::label(owned, "Caption", "READY TO DRIVE", {{0, 0}, {324, 48}, {28, 196}}, kit::size::small - 4,
               {1, 1, 1, 0.7f})
        .align = HAlign::Left;
    card.owned = &owned;
    GameObject& forSale = plate.createChild("ForSale");
    forSale.addComponent<RectTransform>().stretch();
    card.price =
        &chip(forSale, "Price", Icon::Coin, "", {{0, 0}, {170, 56}, {28, 132}}, dark, kit::colour::accent);
    mm.adtounlock = &chip(forSale, "adtounlock", Icon::Video, "", {{0, 0}, {240, 48}, {28, 196}}, dark,
                          kit::colour::paper);
    mm.adtounlock->fontSize = kit::size::small - 4;
    card.forSale = &forSale;

    for (int b = 0; b < 4; ++b) {
        const float top = kBarsTop + kBarStep * float(b);
        kit::label(plate, std::string("Bar") + kBars[b].name, kBars[b].name,
                   {{0, 0}, {GarageCard::kBarLength, 30}, {28, top}}, kit::size::small - 6, {1, 1, 1, 0.8f})
            .align = HAlign::Left;
        GameObject& track = kit::box(plate, std::string("Track") + std::to_string(b),
                                     {{0, 0}, {GarageCard::kBarLength, 16}, {28, top + 34}}, dark, dark, 8);
        GameObject& fill = kit::box(track, "Fill", {{0, 0.5f}, {GarageCard::kBarLength, 16}, {0, 0}},
                                    kBars[b].top, kBars[b].bottom, 8);
        card.bars.push_back(fill.getComponent<RectTransform>());
    }
}

/// The price (its coin and number) and the videos button; the whole group is `buyBtn`.
void buyControls(GameObject& root, MenuManager& mm, GarageCard& card) {
    GameObject& buy = root.createChild("buyBtn");
    buy.addComponent<RectTransform>().place({1, 0}, {400, 270}, {-40, 200});
    kit::buttonsFromRow(buy, mm,
                        {
                            {"Price",
                             "00000",
                             Icon::Coin,
                             Style::Accent,
                             {{0.5f, 0}, {400, 124}, {0, 0}},
                             {{&MenuManager::purchaseCar}}},
                            {"Videos",
                             "Unlock Car 0/0",
                             Icon::Video,
                             Style::Info,
                             {{0.5f, 0}, {400, 124}, {0, 146}},
                             {{&MenuManager::rewardedAds}}},
                        });
    GameObject& price = *buy.findChild("Price");
    mm.carPriceText = price.findChild("Text")->getComponent<TextView>();
    mm.numOfAdsToUnlockCarText = buy.findChild("Videos")->findChild("Text")->getComponent<TextView>();
    card.buyFace = price.getComponent<ImageView>();
    card.buyCoin = price.findChild("Icon")->getComponent<PictureView>();
    card.buyText = mm.carPriceText;
    mm.buyBtn = &buy;
}

/// The two arrows in front of the turntable; at scene start the left one is off.
void arrows(GameObject& root, MenuManager& mm) {
    kit::buttonsFromRow(root, mm,
                        {
                            {"leftKey",
                             "",
                             Icon::Play,
                             Style::Accent,
                             {{0.5f, 0.5f}, {140, 140}, {-330, 250}},
                             {{&MenuManager::previousCar}}},
                            {"rightKey",
                             "",
                             Icon::Play,
                             Style::Accent,
                             {{0.5f, 0.5f}, {140, 140}, {330, 250}},
                             {{&MenuManager::nextCar}}},
                        });
    GameObject& left = *root.findChild("leftKey");
    left.findChild("Icon")->getComponent<PictureView>()->rotationDegrees = 180;
    left.setActive(false);
    mm.leftKey = &left;
    mm.rightKey = root.findChild("rightKey");
}

}  // namespace

void buildGarage(GameObject& canvas, MenuManager& mm, const std::vector<CarSpec>& cars,
                 std::shared_ptr<const AudioClip> swish) {
    GameObject& root = screen(canvas, "garagePanel", 0.0f, std::move(swish));
    titlePlate(root, "GARAGE", kit::colour::info);
    auto& card = root.addComponent<GarageCard>();
    card.menu = &mm;
    const std::vector<HandlingBars> bars = handlingBars(cars);
    for (size_t i = 0; i < cars.size(); ++i) card.cars.push_back({cars[i].name, bars[i]});
    carCard(root, mm, card);
    buyControls(root, mm, card);
    arrows(root, mm);
    buildPaintBar(root, mm);
    kit::buttonsFromRow(root, mm,
                        {
                            {"BackButton", "", Icon::Home, Style::Info, kBackCorner, {panel("garageBack")}},
                            {"SelectButton",
                             "SELECT",
                             Icon::Next,
                             Style::Primary,
                             {{1, 1}, {360, 140}, {-40, -40}},
                             {panel("modePanel"), {&MenuManager::garageSelectbtnPressed}}},
                        });
    root.setActive(false);
    mm.garagePanel = &root;
}

}  // namespace scenes::menu
