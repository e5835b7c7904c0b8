#pragma once
// Icons drawn from simple shapes into pictures (no image files): anti-aliased white-on-clear
// glyphs that buttons tint.

#include <memory>

#include "platform/render/image.h"

namespace kit {

enum class Icon { Pause, Play, Home, Retry, Next, Close, Coin, Camera, Wheel, Pedals, Star, Lock, Video, Gear, Brush };

/// A `pixels` x `pixels` picture of `icon` in white on transparent; cached per icon and size.
std::shared_ptr<const platform::Image> icon(Icon icon, int pixels = 128);

}  // namespace kit
