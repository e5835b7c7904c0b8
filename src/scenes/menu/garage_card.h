#pragma once
// The garage's card beside the turntable, kept in step with the car on show: its number and
// name, its price with a coin or "OWNED", its video progress, a lock while it is not owned, its
// four handling bars, and the buy button's look (plainly disabled while the coins fall short of
// the price; still tappable, so the player learns why). It reads the menu controller and the
// store and changes nothing but its own pieces.

#include <string>
#include <vector>

#include "content/cars/car_handling.h"
#include "menu/MenuManager.h"
#include "platform/core/behaviour.h"
#include "platform/ui/ui_elements.h"

namespace scenes::menu {

class GarageCard : public platform::Behaviour {
  public:
    using Object = platform::Handle<platform::GameObject>;
    using Text = platform::Handle<platform::TextView>;

    /// What the card shows of one car, garage order.
    struct Car {
        std::string name;
        HandlingBars bars;
    };
    /// Length of a full bar, canvas units.
    static constexpr float kBarLength = 324.0f;

    platform::Handle<MenuManager> menu;
    std::vector<Car> cars;
    Text number, name, price;
    /// "OWNED", or the price with its coin and the video progress.
    Object owned, forSale, lock;
    /// The fills of the four bars: top speed, acceleration, turning, grip.
    std::vector<platform::Handle<platform::RectTransform>> bars;
    /// The buy button's face and its coin, dimmed while the coins do not reach the price.
    platform::Handle<platform::ImageView> buyFace;
    platform::Handle<platform::PictureView> buyCoin;
    Text buyText;

    /// Shows the car on show now, whatever was shown before.
    void refresh();

  protected:
    /// Up to date in the frame the garage opens, before anything draws it.
    void onEnable() override { refresh(); }
    void onTick() override;

  private:
    /// What the card last showed: the car, whether owned, whether affordable.
    struct Shown {
        int car = 0;
        bool owned = false, affordable = false;
        bool operator==(const Shown&) const = default;
    };
    Shown current() const;
    Shown shown_;
};

}  // namespace scenes::menu
