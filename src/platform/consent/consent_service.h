#pragma once
// The consent service as game code reaches it. The game asks for an update of the consent
// information, then whether a form is available, loads one and shows it while the status reads
// required; every completion runs once, on the main thread, in a later frame than the call.
// Ads and analytics read the user's decision from here (personalised ads, analytics on or off).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"

namespace platform {

/// Whether the user must decide on the use of their data, or has.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

/// "unknown", "notrequired", "required", "obtained".
const char* consentStatusName(ConsentStatus status);
/// The status a name of consentStatusName stands for; nullopt for any other text.
std::optional<ConsentStatus> parseConsentStatus(const std::string& name);

/// A failed call: a stable code and a message fit for the log.
struct ConsentError {
    std::string code;     ///< "not-updated", "no-form", "form-used", "already-showing", "internal"
    std::string message;  ///< one line, says what failed
};

/// What an update asks about the user.
struct ConsentRequestParameters {
    /// The user is tagged as under the age of consent (no personalised use of data at all).
    bool tagForUnderAgeOfConsent = false;
};

/// The user's answer, as the form records it.
struct ConsentDecision {
    bool adsPersonalisation = false;  ///< ads may be chosen by the user's data
    bool analytics = false;           ///< usage events may be collected
    std::string date;                 ///< local date of the answer, "YYYY-MM-DD"
    int policyVersion = 0;            ///< version of the policy the form showed (>= 1)
};

/// A form loaded from the service; shown at most once.
class ConsentForm {
  public:
    virtual ~ConsentForm() = default;
};

using ConsentDone = std::function<void(std::optional<ConsentError>)>;
using ConsentFormLoaded = std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)>;

class ConsentService {
  public:
    virtual ~ConsentService() = default;
    /// Finds out whether consent is required where the user is; `done` gets an error or none.
    virtual void requestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentDone done) = 0;
    /// Whether a form can be loaded (false before a successful update).
    virtual bool isConsentFormAvailable() const = 0;
    /// Unknown before the first successful update.
    virtual ConsentStatus consentStatus() const = 0;
    /// Loads a form; `done` gets it (or nullptr with an error).
    virtual void loadConsentForm(ConsentFormLoaded done) = 0;
    /// Shows `form`; `dismissed` runs when the user closes it (with an error when it cannot show).
    virtual void showConsentForm(const std::shared_ptr<ConsentForm>& form, ConsentDone dismissed) = 0;

    /// The stored decision for the current policy, if the user made one.
    virtual std::optional<ConsentDecision> decision() const = 0;
    /// Ads may be personalised: consent is not required where the user is, or the user allowed
    /// it. Until the user decides where it is required, ad requests are non-personalised.
    virtual bool personalisedAds() const = 0;
    /// Usage events may be collected: false only once the user has declined them.
    virtual bool analyticsAllowed() const = 0;
};

/// Static access for game code: the running engine's consent service, or nullptr (logged once).
struct Consent {
    static ConsentService* get() { return Engine::current().serviceFor<ConsentService>("consent"); }
};

}  // namespace platform
