#pragma once
// The consent service that needs no server: whether consent is required follows the geography of
// the services settings (the EEA requires it until the user decides; elsewhere it is not
// required), the form is drawn on the overlay layer, and the decision is kept in the service's
// own file in the data folder with its date and the policy version it answered. A new policy
// version asks again. Completions are posted to the main-thread queue, so each runs in a later
// frame than its call. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/consent/consent_form_view.h"
#include "platform/consent/consent_record.h"
#include "platform/consent/consent_script.h"
#include "platform/consent/consent_service.h"
#include "platform/core/local_clock.h"
#include "platform/core/main_thread_queue.h"

namespace platform {

struct ConsentSettings {
    Geography geography = Geography::Other;  ///< where the user is taken to be
    int policyVersion = 1;                   ///< version of the policy the form shows (>= 1)
    std::string policyUrl;                   ///< the privacy policy, an http(s) address
};

class LocalConsent : public ConsentService, public FrameModule {
  public:
    /// `queue`, `clock` and `log` must outlive the service; `openUrl` opens the policy page.
    LocalConsent(ConsentSettings settings, ConsentRecord record, MainThreadQueue& queue, LocalClock& clock, Log& log,
                 std::shared_ptr<ConsentScript> script, std::function<void(const std::string&)> openUrl);

    void requestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentDone done) override;
    bool isConsentFormAvailable() const override;
    ConsentStatus consentStatus() const override { return status_; }
    void loadConsentForm(ConsentFormLoaded done) override;
    void showConsentForm(const std::shared_ptr<ConsentForm>& form, ConsentDone dismissed) override;
    std::optional<ConsentDecision> decision() const override;
    bool personalisedAds() const override;
    bool analyticsAllowed() const override;

    /// Runs after every decision the user makes (the analytics switch follows it).
    void setDecisionListener(std::function<void()> listener) { listener_ = std::move(listener); }
    ConsentFormView& view() { return view_; }
    const ConsentSettings& settings() const { return settings_; }
    /// Where the user is: the driver's override, else the settings'.
    Geography geography() const;

    // FrameModule: a scripted answer is given at the end of the frame after the form showed.
    FrameLayer layer() const override { return FrameLayer::Overlay; }
    void endFrame(Engine& engine) override;

  private:
    void decided(bool ads, bool analytics);
    void dismissed(std::optional<ConsentError> error);

    ConsentSettings settings_;
    ConsentRecord record_;
    MainThreadQueue& queue_;
    LocalClock& clock_;
    Log& log_;
    std::shared_ptr<ConsentScript> script_;
    ConsentFormView view_;
    std::optional<ConsentDecision> stored_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool updated_ = false;
    bool underAge_ = false;
    std::shared_ptr<ConsentForm> showing_;
    ConsentDone onDismiss_;
    ScriptedAnswer pendingAnswer_ = ScriptedAnswer::None;
    int answerInFrames_ = 0;
    std::function<void()> listener_;
};

}  // namespace platform
