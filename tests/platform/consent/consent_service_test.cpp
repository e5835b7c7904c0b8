// The local consent service: the status it works out from geography and the stored decision,
// the decision kept across a restart and asked again for a new policy, the form's controls
// under touches, and the errors of calls made out of turn.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/consent/local_consent.h"

using namespace platform;

namespace {

// Runs a LocalConsent against a fixed clock, a scripted form source and a decision file in a
// temporary folder. The fixture owns the log, queue, clock, script and list of opened links, so
// one test can build several services in turn over the same stored file. The calls build on each
// other: an update settles the status, a load then yields a form, and showing that form lets taps
// reach its controls. Completions wait in the queue, so the helpers drain it before they read a
// result.
class ConsentTest : public ::testing::Test {
protected:
    ConsentTest() {
        // The test's name is part of the path, so two tests never read each other's decision file.
        folder = std::filesystem::temp_directory_path() /
                 ("consent-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short leaves its folder behind, and an old decision in it would turn
        // an expected Required into Obtained.
        std::filesystem::remove_all(folder);
        clock.set({2026, 5, 4, 10, 0, 0});
    }
    ~ConsentTest() override { std::filesystem::remove_all(folder); }

    /// A fresh service over the test's folder, as at an app start.
    std::unique_ptr<LocalConsent> start(Geography where, int policyVersion = 1) {
        ConsentSettings s{where, policyVersion, "https://example.com/privacy"};
        // Each call opens the same decision.json, so a later service sees what an earlier one
        // saved. Links are only collected in `opened`; no browser is started.
        return std::make_unique<LocalConsent>(s, ConsentRecord(folder / "decision.json", log), queue, clock, log,
                                              script, [this](const std::string& url) { opened.push_back(url); });
    }
    /// Updates and returns the status the completion saw.
    ConsentStatus update(LocalConsent& c) {
        bool done = false;
        // `done` turns true only if the completion runs and carries no error, so a failed update
        // also fails the check after the drain.
        c.requestConsentInfoUpdate({}, [&](std::optional<ConsentError> e) { done = !e; });
        EXPECT_FALSE(done) << "completions run later, from the main-thread queue";
        queue.drain();
        EXPECT_TRUE(done);
        return c.consentStatus();
    }
    // Returns null when no form could be loaded. If `error` is given it is overwritten either way,
    // and a successful load leaves it empty.
    std::shared_ptr<ConsentForm> load(LocalConsent& c, std::optional<ConsentError>* error = nullptr) {
        std::shared_ptr<ConsentForm> form;
        c.loadConsentForm([&](std::shared_ptr<ConsentForm> f, std::optional<ConsentError> e) {
            form = f;
            if (error) *error = e;
        });
        // The completion writes to this function's locals by reference, so it has to run before
        // the return.
        queue.drain();
        return form;
    }
    /// Shows a fresh form and answers it with taps on `controls`; returns whether it was dismissed.
    bool answer(LocalConsent& c, std::vector<ConsentControl> controls) {
        bool dismissed = false;
        // `dismissed` stays false if the taps leave the form open, since the completion then has
        // not run by the time of the return.
        c.showConsentForm(load(c), [&](std::optional<ConsentError> e) { dismissed = !e; });
        EXPECT_TRUE(c.view().shown());
        for (ConsentControl k : controls) tap(c.view(), k);
        queue.drain();
        return dismissed;
    }
    /// A finger down and up on the middle of `control`, as the overlay hands it over.
    static void tap(ConsentFormView& view, ConsentControl control) {
        const glm::ivec2 screen{1280, 720};
        view.hitRegion(screen);
        const glm::vec2 at = view.rectOf(control, screen).centre();
        view.touch({0, TouchPhase::Began, at, {}});
        view.touch({0, TouchPhase::Ended, at, {}});
    }

    std::filesystem::path folder;
    Log log{false};
    MainThreadQueue queue;
    LocalClock clock;
    // Shared with each service, so a test can change the script while a service is already
    // running.
    std::shared_ptr<ConsentScript> script = std::make_shared<ConsentScript>();
    std::vector<std::string> opened;
};

TEST_F(ConsentTest, OutsideTheEeaConsentIsNotRequiredAndEverythingIsAllowed) {
    auto c = start(Geography::Other);
    // Geography alone does not settle the status; it stays Unknown until an update has completed.
    EXPECT_EQ(c->consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(c->isConsentFormAvailable()) << "no form before an update";
    EXPECT_EQ(update(*c), ConsentStatus::NotRequired);
    EXPECT_TRUE(c->isConsentFormAvailable());
    EXPECT_TRUE(c->personalisedAds());
    EXPECT_TRUE(c->analyticsAllowed());
}

TEST_F(ConsentTest, InTheEeaTheDecisionIsStoredWithItsDateAndHoldsAcrossARestart) {
    {
        // The inner scope ends the first service, so the next one can learn the answer only from
        // the file.
        auto c = start(Geography::Eea);
        EXPECT_EQ(update(*c), ConsentStatus::Required);
        EXPECT_FALSE(c->personalisedAds()) << "undecided: non-personalised ads";
        EXPECT_TRUE(answer(*c, {ConsentControl::Decline}));
        EXPECT_FALSE(c->view().shown());
        EXPECT_EQ(c->consentStatus(), ConsentStatus::Obtained);
        EXPECT_FALSE(c->analyticsAllowed());
    }
    auto again = start(Geography::Eea);
    EXPECT_EQ(update(*again), ConsentStatus::Obtained);
    ASSERT_TRUE(again->decision());
    EXPECT_EQ(again->decision()->date, "2026-05-04");
    EXPECT_EQ(again->decision()->policyVersion, 1);
    EXPECT_FALSE(again->personalisedAds());
    EXPECT_FALSE(again->analyticsAllowed());

    // A new policy: the old answer does not cover it, the user is asked again.
    auto newer = start(Geography::Eea, 2);
    // The file still holds the answer given for policy 1. Asked for policy 2, the service treats
    // it as no decision at all.
    EXPECT_EQ(update(*newer), ConsentStatus::Required);
    EXPECT_FALSE(newer->decision());
    // The two permissions differ while undecided in the EEA: personalised ads are off until
    // accepted, analytics is on until declined.
    EXPECT_TRUE(newer->analyticsAllowed()) << "undecided on the new policy: not declined";
}

TEST_F(ConsentTest, ManageOptionsSavesEachPurposeOnItsOwn) {
    auto d = start(Geography::Eea);
    update(*d);
    bool dismissed = false;
    d->showConsentForm(load(*d), [&](std::optional<ConsentError> e) { dismissed = !e; });
    tap(d->view(), ConsentControl::Manage);
    ASSERT_TRUE(d->view().managing());
    EXPECT_FALSE(d->view().adsSwitch()) << "nothing is switched on for the user";
    EXPECT_FALSE(d->view().analyticsSwitch());
    tap(d->view(), ConsentControl::Accept);  // not on this card
    EXPECT_TRUE(d->view().shown());
    // One tap turns this switch from off to on. The ads switch is left alone, so the saved
    // decision must be ads false, analytics true.
    tap(d->view(), ConsentControl::AnalyticsSwitch);
    tap(d->view(), ConsentControl::SaveChoices);
    queue.drain();
    EXPECT_TRUE(dismissed);
    ASSERT_TRUE(d->decision());
    EXPECT_FALSE(d->decision()->adsPersonalisation);
    EXPECT_TRUE(d->decision()->analytics);
    EXPECT_FALSE(d->personalisedAds());
    EXPECT_TRUE(d->analyticsAllowed());
}

TEST_F(ConsentTest, ThePolicyLinkOpensThePolicyAndATouchThatSlidesOffDoesNothing) {
    auto c = start(Geography::Eea);
    update(*c);
    c->showConsentForm(load(*c), [](std::optional<ConsentError>) {});
    tap(c->view(), ConsentControl::Policy);
    EXPECT_EQ(opened, std::vector<std::string>({"https://example.com/privacy"}));
    const glm::ivec2 screen{1280, 720};
    // Pressed on Accept and released on Decline: neither control may act, so the form stays up
    // with no decision. The policy tap before it did not close the form either.
    c->view().touch({0, TouchPhase::Began, c->view().rectOf(ConsentControl::Accept, screen).centre(), {}});
    c->view().touch({0, TouchPhase::Ended, c->view().rectOf(ConsentControl::Decline, screen).centre(), {}});
    EXPECT_TRUE(c->view().shown());
    EXPECT_FALSE(c->decision());
}

TEST_F(ConsentTest, CallsOutOfTurnAndBadFilesAreNamedErrors) {
    auto c = start(Geography::Eea);
    std::optional<ConsentError> error;
    EXPECT_EQ(load(*c, &error), nullptr);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, "not-updated");

    update(*c);
    std::shared_ptr<ConsentForm> form = load(*c);
    std::vector<std::string> codes;
    // Successes and errors go into one list, so the order of the completions is checked along with
    // their codes.
    const auto record = [&](std::optional<ConsentError> e) { codes.push_back(e ? e->code : "dismissed"); };
    c->showConsentForm(form, record);
    c->showConsentForm(load(*c), record);
    tap(c->view(), ConsentControl::Accept);
    // The first form was already answered by the tap on Accept, and a form can be shown only once.
    c->showConsentForm(form, record);
    queue.drain();
    // The second show fails while the first form is still up, so its error comes before the first
    // form's dismissal.
    EXPECT_EQ(codes, std::vector<std::string>({"already-showing", "dismissed", "form-used"}));

    script->formAvailable = false;
    EXPECT_EQ(load(*c, &error), nullptr);
    EXPECT_EQ(error->code, "no-form");

    // Replaces the accepted answer with JSON that breaks off. The temporary stream closes at the
    // end of the statement, so the text is on disk before the next service starts.
    std::ofstream(folder / "decision.json") << "{\"analytics\": 3";
    auto broken = start(Geography::Eea);
    EXPECT_EQ(update(*broken), ConsentStatus::Required);
    EXPECT_TRUE(log.contains("is not a stored decision; the user will be asked again"));
}

}  // namespace
