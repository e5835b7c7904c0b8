/*
 * Works out whether consent is required and carries a form from loading to the user's answer. An
 * update has to succeed first: it sets status_ and updated_, without which loadConsentForm gives
 * an error. The loaded form goes to showConsentForm, which opens view_; an answer there comes back
 * through decided, which stores it, and then dismissed, which posts the caller's completion.
 * Scripted answers press the same view from endFrame, so they take the same path as a touch.
 */
#include "platform/consent/local_consent.h"

#include <cstdio>

namespace platform {

namespace {
/// A form of this service: shown at most once.
struct LocalForm : ConsentForm {
    bool used = false;
};

std::string dateText(const DateTime& t) {
    char text[16];
    // Zero padding keeps the width fixed: year 2031, month 3, day 7 gives "2031-03-07", ten
    // characters and the terminator in a buffer of 16.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.year, t.month, t.day);
    return text;
}
}  // namespace

const char* consentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "unknown";
        case ConsentStatus::NotRequired: return "notrequired";
        case ConsentStatus::Required: return "required";
        case ConsentStatus::Obtained: return "obtained";
    }
    return "unknown";
}

// Compares against consentStatusName itself, so a renamed status needs changing in one place; a
// new one must also join this list.
std::optional<ConsentStatus> parseConsentStatus(const std::string& name) {
    for (ConsentStatus s : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required,
                            ConsentStatus::Obtained})
        if (name == consentStatusName(s)) return s;
    return std::nullopt;
}

// A null script is replaced by an empty one, so the other methods use script_ without a check.
LocalConsent::LocalConsent(ConsentSettings settings, ConsentRecord record, MainThreadQueue& queue, LocalClock& clock,
                           Log& log, std::shared_ptr<ConsentScript> script,
                           std::function<void(const std::string&)> openUrl)
    : settings_(std::move(settings)),
      record_(std::move(record)),
      queue_(queue),
      clock_(clock),
      log_(log),
      script_(script ? std::move(script) : std::make_shared<ConsentScript>()) {
    stored_ = record_.load();
    view_.setPolicyOpener([this, open = std::move(openUrl)] {
        if (open) open(settings_.policyUrl);
    });
}

Geography LocalConsent::geography() const {
    return script_->geography.value_or(settings_.geography);
}

std::optional<ConsentDecision> LocalConsent::decision() const {
    // A decision on an older policy does not cover the current one.
    if (stored_ && stored_->policyVersion == settings_.policyVersion) return stored_;
    return std::nullopt;
}

bool LocalConsent::personalisedAds() const {
    // The age tag is tested first, so it overrides both the geography and a stored yes.
    if (underAge_) return false;
    if (geography() == Geography::Other) return true;
    const auto d = decision();
    return d && d->adsPersonalisation;
}

bool LocalConsent::analyticsAllowed() const {
    // Unlike personalisedAds, a missing decision counts as yes here.
    const auto d = decision();
    return geography() == Geography::Other || !d || d->analytics;
}

void LocalConsent::requestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentDone done) {
    // A scripted failure leaves before anything is changed, so the status and age tag of an
    // earlier update stay in force.
    if (auto error = std::exchange(script_->updateError, std::nullopt))
        return queue_.post([done = std::move(done), e = *error] { done(e); });
    underAge_ = parameters.tagForUnderAgeOfConsent;
    // The scripted status replaces only what is reported; personalisedAds and analyticsAllowed
    // still go by geography and decision.
    if (script_->status)
        status_ = *script_->status;
    else if (geography() == Geography::Other)
        status_ = ConsentStatus::NotRequired;
    else
        status_ = decision() ? ConsentStatus::Obtained : ConsentStatus::Required;
    updated_ = true;
    log_.info(std::string("consent: status ") + consentStatusName(status_));
    queue_.post([done = std::move(done)] { done(std::nullopt); });
}

bool LocalConsent::isConsentFormAvailable() const {
    return updated_ && script_->formAvailable.value_or(true);
}

void LocalConsent::loadConsentForm(ConsentFormLoaded done) {
    std::optional<ConsentError> error = std::exchange(script_->loadError, std::nullopt);
    // Tested apart from availability, which is also false before an update, so that the caller
    // gets the more exact code.
    if (!error && !updated_) error = ConsentError{"not-updated", "consent: no form before the consent information is updated"};
    if (!error && !isConsentFormAvailable()) error = ConsentError{"no-form", "consent: no form is available"};
    if (error) return queue_.post([done = std::move(done), e = *error] { done(nullptr, e); });
    queue_.post([done = std::move(done)] { done(std::make_shared<LocalForm>(), std::nullopt); });
}

void LocalConsent::showConsentForm(const std::shared_ptr<ConsentForm>& form, ConsentDone dismissed) {
    // A null form gives a null pointer here as well and ends in the "internal" error. Once that is
    // set, the later tests no longer touch local.
    auto* local = dynamic_cast<LocalForm*>(form.get());
    std::optional<ConsentError> error = std::exchange(script_->showError, std::nullopt);
    if (!error && !local) error = ConsentError{"internal", "consent: the form is not one of this service's"};
    if (!error && showing_) error = ConsentError{"already-showing", "consent: a form is already showing"};
    if (!error && local->used) error = ConsentError{"form-used", "consent: the form was shown before; load a new one"};
    if (error) return queue_.post([dismissed = std::move(dismissed), e = *error] { dismissed(e); });
    // Marked only after every check has passed, so a form refused because another was showing can
    // still be shown later.
    local->used = true;
    showing_ = form;
    onDismiss_ = std::move(dismissed);
    // Switches start where the user left them, or off: nothing is allowed unless chosen.
    const std::optional<ConsentDecision> last = stored_;
    view_.open(last && last->adsPersonalisation, last && last->analytics,
               [this](bool ads, bool analytics) { decided(ads, analytics); });
    pendingAnswer_ = ScriptedAnswer::None;
    if (!script_->answers.empty()) {
        pendingAnswer_ = script_->answers.front();
        script_->answers.pop_front();
    }
    answerInFrames_ = 1;
}

void LocalConsent::endFrame(Engine&) {
    // The counter starts at 1: the first endFrame after the show lowers it to 0 and returns, the
    // second finds 0 and gives the answer. The form is thus up for a full frame first.
    if (pendingAnswer_ == ScriptedAnswer::None || !showing_ || answerInFrames_-- > 0) return;
    const ScriptedAnswer a = std::exchange(pendingAnswer_, ScriptedAnswer::None);
    if (a == ScriptedAnswer::Accept) view_.press(ConsentControl::Accept);
    if (a == ScriptedAnswer::Decline) view_.press(ConsentControl::Decline);
    if (a == ScriptedAnswer::Dismiss) {
        // close does not call back, so the completion is started by hand; no decision is stored
        // and status_ stays as it was.
        view_.close();
        dismissed(std::nullopt);
    }
}

void LocalConsent::decided(bool ads, bool analytics) {
    ConsentDecision d{ads, analytics, dateText(clock_.now()), settings_.policyVersion};
    record_.save(d);
    // Set whether or not the save succeeded, so the answer holds for this run. The listener below
    // already sees it through decision().
    stored_ = d;
    status_ = ConsentStatus::Obtained;
    log_.info(std::string("consent: decided (ads personalisation ") + (ads ? "on" : "off") + ", analytics " +
              (analytics ? "on" : "off") + ", policy version " + std::to_string(d.policyVersion) + ")");
    if (listener_) listener_();
    dismissed(std::nullopt);
}

void LocalConsent::dismissed(std::optional<ConsentError> error) {
    // Cleared before the completion is posted, so the caller's code can show another form when it
    // runs.
    showing_.reset();
    pendingAnswer_ = ScriptedAnswer::None;
    if (ConsentDone done = std::exchange(onDismiss_, {})) queue_.post([done, error] { done(error); });
}

}  // namespace platform
