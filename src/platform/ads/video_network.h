#pragma once
// The video ad network as game code sees it: initialise with a game id, then load and show
// placements by id. Answers go to listener objects in three roles (initialisation, load, show),
// always on the main thread between frame ticks. A listener must stay alive until its answers
// have come, or be withdrawn with forgetListener() first (a behaviour does so when destroyed).
// An engine service: `engine.service<VideoAdNetwork>()`; switched off, a null network that logs
// once and never answers.

#include <string>

namespace platform {

/// Why initialisation failed.
enum class VideoInitError { InternalError, InvalidArgument, AdBlockerDetected };
/// Why a load failed.
enum class VideoLoadError { Unknown, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout };
/// Why a show failed.
enum class VideoShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError
};
/// How a shown placement ended (the values are the network's own).
enum class VideoShowCompletion { Skipped = 0, Completed = 1, Unknown = 2 };

/// The error kinds' names as the network writes them: "INTERNAL_ERROR", "NO_FILL", ...
const char* videoErrorName(VideoInitError e);
const char* videoErrorName(VideoLoadError e);
const char* videoErrorName(VideoShowError e);
/// "SKIPPED", "COMPLETED" or "UNKNOWN".
const char* videoCompletionName(VideoShowCompletion c);

/// The initialisation result role.
class VideoInitListener {
  public:
    virtual ~VideoInitListener() = default;
    virtual void onInitializationComplete() = 0;
    virtual void onInitializationFailed(VideoInitError error, const std::string& message) = 0;
};

/// The load result role.
class VideoLoadListener {
  public:
    virtual ~VideoLoadListener() = default;
    virtual void onUnityAdsAdLoaded(const std::string& placementId) = 0;
    virtual void onUnityAdsFailedToLoad(const std::string& placementId, VideoLoadError error,
                                        const std::string& message) = 0;
};

/// The show result role: start, clicks, then one completion or one failure.
class VideoShowListener {
  public:
    virtual ~VideoShowListener() = default;
    virtual void onUnityAdsShowFailure(const std::string& placementId, VideoShowError error,
                                       const std::string& message) = 0;
    virtual void onUnityAdsShowStart(const std::string& placementId) = 0;
    virtual void onUnityAdsShowClick(const std::string& placementId) = 0;
    virtual void onUnityAdsShowComplete(const std::string& placementId, VideoShowCompletion state) = 0;
};

class VideoAdNetwork {
  public:
    virtual ~VideoAdNetwork() = default;
    /// Starts the network for `gameId` (test creatives when `testMode`); `listener` (may be
    /// null) hears the result. A second call while starting or started changes nothing and gets
    /// no answer.
    virtual void initialize(const std::string& gameId, bool testMode, VideoInitListener* listener) = 0;
    /// True once initialisation succeeded.
    virtual bool isInitialized() const = 0;
    /// Loads `placementId`; `listener` hears loaded or failed (before initialisation: failed,
    /// INITIALIZE_FAILED). A load of a placement already loaded answers loaded again.
    virtual void load(const std::string& placementId, VideoLoadListener* listener) = 0;
    /// Shows a loaded `placementId`; `listener` hears start, then complete or failure. A shown
    /// placement must be loaded again before it shows again.
    virtual void show(const std::string& placementId, VideoShowListener* listener) = 0;
    /// Withdraws every answer still due to the object `listener` (pass `this` of the class that
    /// implements the roles: answers are matched by the listener's most derived address).
    virtual void forgetListener(const void* listener) = 0;
};

}  // namespace platform
