#pragma once
// The coin chip's little show when the coins change: whenever the number it watches reads
// differently from the frame before, the coin flips once and the number flashes gold, fading
// back to white over kSeconds of real time.

#include "platform/core/behaviour.h"
#include "platform/ui/ui_elements.h"

namespace scenes::menu {

class CoinPulse : public platform::Behaviour {
public:
    /// Length of one pulse, seconds of real time.
    static constexpr double kSeconds = 0.6;
    platform::Handle<platform::TextView> amount;
    platform::Handle<platform::PictureView> coin;

protected:
    void onStart() override;
    void onTick() override;

private:
    std::string shown_;
    double left_ = 0.0;  ///< seconds of the running pulse still to go; 0 = at rest
};

}  // namespace scenes::menu
