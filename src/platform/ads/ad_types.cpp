/*
 * Computes the size of an anchored adaptive banner and turns the app state and the video network's
 * codes into constant names. The name functions return string literals, so callers never free the
 * result.
 */
#include "platform/ads/ad_types.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/video_network.h"

namespace platform {

AdSize AdSize::anchoredAdaptive(int widthDp) {
    const int width = std::clamp(widthDp, 32, 10000);
    // About a sixth of the width, as the network's landscape anchored banners are.
    const int height = std::clamp(int(std::lround(width / 6.4)), 50, 90);
    // A width of 480 gives 480 / 6.4 = 75 high. A width of 320 gives exactly the minimum of 50,
    // and from 576 upwards the height stays at 90. A request for 10 is widened to 32 and gets
    // height 50.
    return {Kind::AnchoredAdaptive, width, height};
}

const char* appStateName(AppState state) {
    // Any value other than Background reads as "Foreground".
    return state == AppState::Background ? "Background" : "Foreground";
}

const char* videoErrorName(VideoInitError e) {
    switch (e) {
        case VideoInitError::InternalError:
            return "INTERNAL_ERROR";
        case VideoInitError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case VideoInitError::AdBlockerDetected:
            return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value that matches no case, such as one cast from an integer. With no
    // default label in the switch, compilers can warn when a new enumerator is left out; the other
    // name functions here follow the same pattern.
    return "UNKNOWN";
}

const char* videoErrorName(VideoLoadError e) {
    switch (e) {
        case VideoLoadError::Unknown:
            return "UNKNOWN";
        case VideoLoadError::InitializeFailed:
            return "INITIALIZE_FAILED";
        case VideoLoadError::InternalError:
            return "INTERNAL_ERROR";
        case VideoLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case VideoLoadError::NoFill:
            return "NO_FILL";
        case VideoLoadError::Timeout:
            return "TIMEOUT";
    }
    return "UNKNOWN";
}

const char* videoErrorName(VideoShowError e) {
    switch (e) {
        case VideoShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case VideoShowError::NotReady:
            return "NOT_READY";
        case VideoShowError::VideoPlayerError:
            return "VIDEO_PLAYER_ERROR";
        case VideoShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case VideoShowError::NoConnection:
            return "NO_CONNECTION";
        case VideoShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case VideoShowError::InternalError:
            return "INTERNAL_ERROR";
    }
    return "UNKNOWN";
}

const char* videoCompletionName(VideoShowCompletion c) {
    switch (c) {
        case VideoShowCompletion::Skipped:
            return "SKIPPED";
        case VideoShowCompletion::Completed:
            return "COMPLETED";
        case VideoShowCompletion::Unknown:
            return "UNKNOWN";
    }
    return "UNKNOWN";
}

}  // namespace platform
