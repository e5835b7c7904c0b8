// The consent flow against a consent service that records every call: which calls it makes, in
// which order, under the remote switch, the status, the form's availability and the service's
// errors; and the guard against a form that closes at once while consent stays required.

#include <gtest/gtest.h>

#include "services/GDPRScript.h"
#include "services_fixture.h"

using namespace platform;

namespace {

/// Answers like a consent service, from the main-thread queue, and journals each call.
struct FakeConsent : ConsentService {
    // Not owned, and it has to be set before the flow makes its first call, because the answers
    // are posted to it.
    MainThreadQueue* queue = nullptr;
    std::vector<std::string> calls;
    // Each error goes to the callback of its own step; an empty one means that the step succeeds.
    std::optional<ConsentError> updateError, loadError, showError;
    bool available = true;
    ConsentStatus status = ConsentStatus::Required;
    std::optional<ConsentStatus> statusAfterShow;  // the user's choice; none: closed without one
    bool closeInSameCall = false;                  // the dismissal runs inside the show call

    void requestConsentInfoUpdate(const ConsentRequestParameters& p, ConsentDone done) override {
        // The under-age tag is journalled in the name, so a plain "update" in an expected list
        // also states that the tag was off.
        calls.push_back(p.tagForUnderAgeOfConsent ? "update(under-age)" : "update");
        // The answer comes through the queue and not inside the call. The error is copied when
        // posted, so a later change to the fake does not alter an answer already on its way.
        queue->post([done, e = updateError] { done(e); });
    }
    bool isConsentFormAvailable() const override {
        // The interface makes this query const, but it has to appear in the journal too. The cast
        // is valid because the tests create the fake as a non-const object.
        const_cast<FakeConsent*>(this)->calls.push_back("available");
        return available;
    }
    ConsentStatus consentStatus() const override {
        const_cast<FakeConsent*>(this)->calls.push_back("status");
        return status;
    }
    void loadConsentForm(ConsentFormLoaded done) override {
        calls.push_back("load");
        // Hands over either a form or an error: the pointer is null whenever an error is set.
        queue->post([done, e = loadError] { done(e ? nullptr : std::make_shared<ConsentForm>(), e); });
    }
    void showConsentForm(const std::shared_ptr<ConsentForm>& form, ConsentDone dismissed) override {
        calls.push_back(form ? "show" : "show(no form)");
        // The status changes before the dismissal is reported, so the flow reads the user's choice
        // when it next asks. A show error leaves the status as it was.
        if (!showError && statusAfterShow) status = *statusAfterShow;
        // Here the callback runs before this call has returned, so the flow is re-entered from
        // within its own show step.
        if (closeInSameCall) return dismissed(showError);
        queue->post([dismissed, e = showError] { dismissed(e); });
    }
    std::optional<ConsentDecision> decision() const override { return std::nullopt; }
    bool personalisedAds() const override { return false; }
    bool analyticsAllowed() const override { return true; }
};

class GdprTest : public ServicesTest {
protected:
    GdprTest() {
        // consent is declared further down but has a default initialiser, so it already exists
        // when the constructor body runs.
        consent->queue = &t.engine.mainThread();
        t.engine.setService<ConsentService>(consent);
    }
    /// Starts a scene with the remote controller (its switch set to `enabled`, values fetched)
    /// and the consent flow.
    void play(bool enabled) {
        t.start("Loading", [&](Engine&) {
            fm = &controller("Firebase");
            t.engine.createObject("GDPR").addComponent<GDPRScript>();
        });
        t.step();
        // Set by hand in place of a fetch: the flow needs the switch and the fetched flag
        // together, and no settings server takes part.
        fm->Enable_GDPR_in_Game = enabled;
        FirebaseManager::isVariablesFetched = true;
    }

    std::shared_ptr<FakeConsent> consent = std::make_shared<FakeConsent>();
    FirebaseManager* fm = nullptr;
};

using Calls = std::vector<std::string>;

struct Case {
    const char* name;
    // Adjusts a fresh fake before the scene starts, so the first call already meets the wanted
    // state.
    std::function<void(FakeConsent&)> setup;
    Calls calls;
    const char* errorLine;  // nullptr: no error line
};

TEST_F(GdprTest, CallsTheServiceInOrderForEachStatusAvailabilityAndError) {
    // In the required case the choice turns the status to Obtained. The flow then goes back to
    // loading, not to the update, and the second status query finds nothing left to show. An error
    // at any step ends the list at that step.
    const std::vector<Case> cases = {
        {"not required: a form is loaded, never shown",
         [](FakeConsent& c) { c.status = ConsentStatus::NotRequired; }, {"update", "available", "load", "status"},
         nullptr},
        {"obtained: a form is loaded, never shown", [](FakeConsent& c) { c.status = ConsentStatus::Obtained; },
         {"update", "available", "load", "status"}, nullptr},
        {"required: shown until the choice, then a fresh form is kept",
         [](FakeConsent& c) { c.statusAfterShow = ConsentStatus::Obtained; },
         {"update", "available", "load", "status", "show", "load", "status"}, nullptr},
        {"no form available: the flow ends silently", [](FakeConsent& c) { c.available = false; },
         {"update", "available"}, nullptr},
        {"update error", [](FakeConsent& c) { c.updateError = ConsentError{"internal", "update went wrong"}; },
         {"update"}, "update went wrong"},
        {"load error", [](FakeConsent& c) { c.loadError = ConsentError{"no-form", "load went wrong"}; },
         {"update", "available", "load"}, "load went wrong"},
        {"show error", [](FakeConsent& c) { c.showError = ConsentError{"internal", "show went wrong"}; },
         {"update", "available", "load", "status", "show"}, "show went wrong"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new fake starts with an empty journal and none of the previous case's errors. It has
        // to be registered again, since the engine still holds the old one.
        consent = std::make_shared<FakeConsent>();
        consent->queue = &t.engine.mainThread();
        t.engine.setService<ConsentService>(consent);
        // Instance and the fetched flag are static, so without this the next case would begin with
        // what the previous one left.
        ClassRegistry::global().resetClassState();
        t.log.clear();
        k.setup(*consent);
        play(true);
        // Far more frames than the flow needs, so that a surplus call would turn up in the exact
        // comparison below.
        t.step(60);
        EXPECT_EQ(consent->calls, k.calls);
        if (k.errorLine) {
            ASSERT_FALSE(t.log.lines().empty());
            EXPECT_TRUE(t.log.contains(k.errorLine));
        }
    }
}

TEST_F(GdprTest, WaitsForTheSwitchAndStartsWhenALaterFetchTurnsItOn) {
    play(false);
    t.step(120);
    EXPECT_TRUE(consent->calls.empty()) << "switch absent or false: the service is never called";
    fm->Enable_GDPR_in_Game = true;
    // Turns the switch on while the values count as not fetched, which tests the two conditions
    // apart from each other.
    FirebaseManager::isVariablesFetched = false;
    t.step(30);
    EXPECT_TRUE(consent->calls.empty()) << "the switch alone is not enough: the values must be fetched";
    FirebaseManager::isVariablesFetched = true;
    t.step();
    // One frame with both conditions met brings just the update call; the steps that depend on its
    // answer have not followed yet.
    EXPECT_EQ(consent->calls, Calls({"update"}));
}

TEST_F(GdprTest, AFormThatClosesAtOnceShowsOnceAFrameAndStopsAfterABoundedRun) {
    // Closed inside the show call, with no choice and no error: the worst case for a loop.
    consent->closeInSameCall = true;
    play(true);
    std::vector<size_t> showsPerFrame;
    // Runs well past the limit, so a flow that kept reopening the form would exceed the expected
    // total.
    for (int frame = 0; frame < 120; ++frame) {
        // The journal keeps growing, so the shows of one frame are the count after the step less
        // the count before it.
        const auto before = std::count(consent->calls.begin(), consent->calls.end(), "show");
        t.step();
        showsPerFrame.push_back(size_t(std::count(consent->calls.begin(), consent->calls.end(), "show") - before));
    }
    // A dismissal inside the show call must not lead to another show in the same frame; the next
    // attempt has to wait for a later one.
    for (size_t shows : showsPerFrame) EXPECT_LE(shows, 1u);
    // The status stays Required throughout, because statusAfterShow is empty, so it is this limit
    // that ends the run. The log line gives the number reached, 3.
    EXPECT_EQ(std::count(consent->calls.begin(), consent->calls.end(), "show"), GDPRScript::kMaxImmediateDismissals);
    EXPECT_TRUE(t.log.contains("Consent form closed at once 3 times in a row"));
}

}  // namespace
