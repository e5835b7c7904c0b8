#pragma once
// The consent flow. Once the remote settings are fetched and switch it on ("GDPR"), it asks the
// consent service to update the consent information and, when a form is available, loads one and
// shows it for as long as the status reads required; after every dismissal a fresh form is
// loaded. Any error the service reports is an error line and ends the flow for this scene visit.
// It neither blocks the game nor changes how ads are requested.
//
// A form that the service closes at once, without an error and without a choice, would show and
// close again in a tight loop: the flow shows at most one form a frame, and after
// kMaxImmediateDismissals such dismissals in a row it writes a line and stops for this visit.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/consent/consent_service.h"
#include "platform/core/behaviour.h"
#include "services/register_services.h"

class GDPRScript : public platform::Behaviour {
public:
    /// Dismissals within this many real seconds of the show count as immediate.
    static constexpr double kImmediateSeconds = 0.5;
    /// Immediate dismissals in a row after which the flow stops.
    static constexpr int kMaxImmediateDismissals = 3;

    /// The way back to the choice (the settings' "Privacy" entry): loads a form and shows it
    /// whatever the status, so a decision can be changed at any time. Asks for the consent
    /// information first when this run has not yet. Errors are error lines, as in the flow.
    void ShowPrivacyOptions();

protected:
    void onStart() override;

private:
    friend void ::registerServices();

    /// Waits for the remote switch and the fetched settings, then requests the update.
    platform::Routine EnabledGDPR();
    void OnConsentInfoUpdated(std::optional<platform::ConsentError> error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<platform::ConsentForm> consentForm, std::optional<platform::ConsentError> error);
    void OnShowForm(std::optional<platform::ConsentError> error);
    /// Shows `_consentForm` now, or in the next frame when a form was shown in this one.
    void showForm();
    platform::Routine showNextFrame();

    /// The form most recently loaded; none until a load succeeds.
    std::shared_ptr<platform::ConsentForm> _consentForm;
    uint64_t lastShowFrame_ = UINT64_MAX;
    double shownAt_ = 0.0;           // real seconds
    int immediateDismissals_ = 0;    // in a row
    bool asked_ = false;             // the user asked for the form: the next load shows it
};
