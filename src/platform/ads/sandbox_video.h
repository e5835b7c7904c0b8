#pragma once
// The sandbox video network: plays the real one in test mode. Initialisation and loads answer
// after the latency; placements are the settings' (an unknown id fails to load); a shown
// placement plays as a video with its countdown through the sandbox and completes (watched to
// the end) or is skipped (closed before). Every request and answer goes into the ad journal.

#include <memory>
#include <set>
#include <string>

#include "platform/ads/ad_sandbox.h"
#include "platform/ads/video_network.h"

namespace platform {

class SandboxVideoNetwork : public VideoAdNetwork {
  public:
    explicit SandboxVideoNetwork(std::shared_ptr<AdSandbox> sandbox) : sandbox_(std::move(sandbox)) {}

    void initialize(const std::string& gameId, bool testMode, VideoInitListener* listener) override;
    bool isInitialized() const override { return state_ == State::Ready; }
    void load(const std::string& placementId, VideoLoadListener* listener) override;
    void show(const std::string& placementId, VideoShowListener* listener) override;
    void forgetListener(const void* listener) override { sandbox_->forget(listener); }

  private:
    enum class State { NotStarted, Starting, Ready, Failed };
    /// The placement's format ("interstitial", "rewarded"), or empty for an unknown one.
    std::string formatOf(const std::string& placementId) const;
    void failShow(const std::string& placementId, VideoShowListener* listener, VideoShowError error,
                  const std::string& message);

    std::shared_ptr<AdSandbox> sandbox_;
    State state_ = State::NotStarted;
    std::set<std::string> loaded_;
};

}  // namespace platform
