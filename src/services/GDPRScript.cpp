/*
 * Runs the consent form as a chain of callbacks: update the information, load a form, show it, and
 * load again after a dismissal. The chain is entered from onStart, behind a wait for the remote
 * settings, or from ShowPrivacyOptions, which does not wait for them. Both paths meet in
 * OnLoadConsentForm, where `asked_` or a required status decides whether the loaded form is shown
 * or just kept.
 */
#include "services/GDPRScript.h"

#include <utility>

#include "platform/core/engine.h"
#include "services/FirebaseManager.h"

using namespace platform;

void GDPRScript::onStart() {
    startSequence(EnabledGDPR());
}

Routine GDPRScript::EnabledGDPR() {
    // With the switch off this keeps waiting, so a later fetch that turns it on still starts the
    // flow. The fetched flag is tested too because the switch field keeps its old value when the
    // connection drops.
    co_await waitUntil([] {
        const FirebaseManager* fm = FirebaseManager::Instance.get();
        return fm && fm->Enable_GDPR_in_Game && FirebaseManager::isVariablesFetched;
    });
    ConsentService* consent = Consent::get();
    if (!consent) co_return;
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    // The answer may come after this component is gone; the handle then yields null and the
    // callback does nothing.
    Handle<GDPRScript> self = this;
    consent->requestConsentInfoUpdate(parameters, [self](std::optional<ConsentError> error) {
        if (GDPRScript* live = self.get()) live->OnConsentInfoUpdated(std::move(error));
    });
}

void GDPRScript::OnConsentInfoUpdated(std::optional<ConsentError> error) {
    if (error) return Debug::LogError(error->message);
    ConsentService* consent = Consent::get();
    if (consent && consent->isConsentFormAvailable()) return LoadConsentForm();
    // No form to load, so the user's request is dropped here rather than left to force open some
    // later load.
    asked_ = false;
}

void GDPRScript::LoadConsentForm() {
    ConsentService* consent = Consent::get();
    if (!consent) return;
    Handle<GDPRScript> self = this;
    consent->loadConsentForm([self](std::shared_ptr<ConsentForm> form, std::optional<ConsentError> error) {
        if (GDPRScript* live = self.get()) live->OnLoadConsentForm(std::move(form), std::move(error));
    });
}

void GDPRScript::OnLoadConsentForm(std::shared_ptr<ConsentForm> consentForm, std::optional<ConsentError> error) {
    if (error) {
        asked_ = false;
        return Debug::LogError(error->message);
    }
    _consentForm = std::move(consentForm);
    ConsentService* consent = Consent::get();
    if (!consent) return;
    // The exchange comes first so that it runs on every successful load: one request opens one
    // form, and the reload after its dismissal shows again only if the status reads required.
    if (std::exchange(asked_, false) || consent->consentStatus() == ConsentStatus::Required) showForm();
}

void GDPRScript::ShowPrivacyOptions() {
    ConsentService* consent = Consent::get();
    if (!consent) return;
    asked_ = true;
    immediateDismissals_ = 0;
    if (consent->isConsentFormAvailable()) return LoadConsentForm();
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    Handle<GDPRScript> self = this;
    consent->requestConsentInfoUpdate(parameters, [self](std::optional<ConsentError> error) {
        if (GDPRScript* live = self.get()) live->OnConsentInfoUpdated(std::move(error));
    });
}

void GDPRScript::showForm() {
    // `lastShowFrame_` starts at UINT64_MAX, so the first show is not put off.
    if (Time::frameCount() == lastShowFrame_) {
        startSequence(showNextFrame());
        return;
    }
    ConsentService* consent = Consent::get();
    if (!consent) return;
    lastShowFrame_ = Time::frameCount();
    shownAt_ = Time::realtimeSinceStartup();
    Handle<GDPRScript> self = this;
    consent->showConsentForm(_consentForm, [self](std::optional<ConsentError> error) {
        if (GDPRScript* live = self.get()) live->OnShowForm(std::move(error));
    });
}

Routine GDPRScript::showNextFrame() {
    co_await waitFrame();
    showForm();
}

void GDPRScript::OnShowForm(std::optional<ConsentError> error) {
    if (error) return Debug::LogError(error->message);
    const bool immediate = Time::realtimeSinceStartup() - shownAt_ < kImmediateSeconds;
    // Three closings in a row after 0.1 s each count 1, 2, 3 and stop the flow; one that took 2 s
    // in between sets the count back to 0.
    immediateDismissals_ = immediate ? immediateDismissals_ + 1 : 0;
    if (immediateDismissals_ >= kMaxImmediateDismissals) {
        Debug::LogError("Consent form closed at once " + std::to_string(immediateDismissals_) +
                        " times in a row; not shown again in this scene");
        return;
    }
    // Loads whatever the status now is; OnLoadConsentForm ends the cycle by keeping the form
    // unshown.
    LoadConsentForm();
}
