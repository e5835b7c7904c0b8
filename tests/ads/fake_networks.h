/*
 * Stands in for both ad networks so that tests can decide how each load and view ends. Primary and
 * Video write to one shared AdLog and post to one main-thread queue; they keep references to both,
 * which must outlive them. A full-screen load is noted, then parked or posted for delivery, which
 * creates the FullScreen that a test fetches with last() and ends with finish(). Banners answer
 * for themselves, and Video reports through listener pointers. Fill settings are read at the
 * moment of a request, so set them beforehand. FullScreen's own events fire at once, without
 * waiting for a frame.
 */
#pragma once
// Two small ad networks for the controller's tests. Every request goes into one journal of
// "network:format:action" entries (the keys the sandbox's ad journal uses), and every answer is
// posted to the engine's main-thread queue, so the controller hears it in the next frame, between
// frame ticks, as from a real network. By default each load fills; a format switched off fails
// with no fill, and a held format waits until the test answers it.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/primary_network.h"
#include "platform/ads/video_network.h"
#include "platform/core/engine.h"

namespace fake {

using namespace platform;

struct AdLog {
    std::vector<std::string> entries;
    void add(const std::string& e) { entries.push_back(e); }
    // Matches whole entries, so ":loaded" is not counted as ":load".
    size_t count(const std::string& e) const {
        size_t n = 0;
        for (auto& x : entries) n += x == e;
        return n;
    }
    bool has(const std::string& e) const { return count(e) > 0; }
    void clear() { entries.clear(); }
};

/// What the loads of a format do.
struct Fill {
    // Holds format names such as "rewarded" or "mrec". A change affects later loads, not an answer
    // already posted.
    std::set<std::string> noFill;  // fail with no fill
    // Looked at before noFill: a format in both sets waits, and whoever answers it decides whether
    // it fills.
    std::set<std::string> held;    // wait for answer()
};

class Banner : public BannerView {
  public:
    // The fill settings are kept by reference, so a change made after the banner was created still
    // counts at its next load.
    Banner(MainThreadQueue& q, AdLog& log, const Fill& b, std::string format, AdSize size, AdPosition at)
        : size(size), position(at), q_(q), log_(log), b_(b), format_(std::move(format)) {}
    void loadAd(const AdRequest&) override {
        log_.add("primary:" + format_ + ":load");
        ++loads;
        // A held banner posts nothing until answerLoad() is called on it; the network's pending
        // list takes full-screen loads only.
        if (b_.held.count(format_)) return;
        answerLoad(!b_.noFill.count(format_));
    }
    void answerLoad(bool fill) {
        // The closure holds a bare pointer to the banner. The network's lists of created banners
        // share ownership, so it outlives the controller letting go of it.
        q_.post([this, fill] {
            // An answer that comes after destroy() leaves no journal entry and fires no event.
            if (destroyed) return;
            // Set before the event fires, so a handler sees the new state. A failed reload also
            // clears an earlier success.
            loaded = fill;
            log_.add("primary:" + format_ + (fill ? ":loaded" : ":failed"));
            if (fill)
                onAdLoaded.fire();
            else
                onAdFailedToLoad.fire(AdError{kAdErrorNoFill, "No fill."});
        });
    }
    void show() override {
        shown = true;
        log_.add("primary:" + format_ + ":show");
    }
    void hide() override {
        shown = false;
        log_.add("primary:" + format_ + ":hide");
    }
    void destroy() override {
        // The object stays usable, and a repeated destroy is noted again, so exact journal
        // comparisons catch a double call.
        destroyed = true;
        log_.add("primary:" + format_ + ":destroy");
    }
    void setPosition(AdPosition at) override { position = at; }
    // Showing a banner that has not loaded is allowed; it becomes visible when the fill arrives.
    bool visible() const override { return shown && loaded && !destroyed; }

    AdSize size;
    AdPosition position;
    // `shown` starts true, so a banner appears as soon as it loads, without a call to show().
    bool shown = true, loaded = false, destroyed = false;
    int loads = 0;

  private:
    MainThreadQueue& q_;
    AdLog& log_;
    const Fill& b_;
    std::string format_;
};

class FullScreen : public FullScreenAd {
  public:
    FullScreen(AdLog& log, FullScreenFormat f, std::string format)
        : log_(log), f_(f), format_(std::move(format)) {}
    FullScreenFormat format() const override { return f_; }
    // An ad can be shown once. Showing or destroying it uses it up for good.
    bool canShowAd() const override { return !used_; }
    void show(std::function<void(const AdReward&)> reward) override {
        log_.add("primary:" + format_ + ":show");
        // A second show is still noted in the journal, then fails, and the first view's reward
        // callback stays in place.
        if (used_) {
            onAdFullScreenContentFailed.fire(AdError{kAdErrorAlreadyUsed, "Ad already shown."});
            return;
        }
        // Marked before the events fire, so a handler that asks canShowAd() gets false.
        used_ = true;
        // Kept for finish(), because the reward is due only when the view ends.
        reward_ = std::move(reward);
        onAdFullScreenContentOpened.fire();
        onAdImpressionRecorded.fire();
    }
    void destroy() override {
        used_ = true;
        log_.add("primary:" + format_ + ":destroy");
    }
    std::string responseInfo() const override { return "fake " + format_; }
    /// The player watched it to the end (a rewarded one pays `rewards` times) and closed it.
    void finish(bool watched, int rewards = 1) {
        // Without an earlier show() there is no callback, and only the close is noted and
        // reported.
        if (watched && reward_)
            for (int i = 0; i < rewards; ++i) {
                log_.add("primary:" + format_ + ":reward");
                // Rewards come before the close event. The amount of 10 is the network's own
                // figure; the tests expect a payout of 300, so it does not come from here.
                reward_(AdReward{"coins", 10});
            }
        log_.add("primary:" + format_ + ":closed");
        onAdFullScreenContentClosed.fire();
    }

  private:
    AdLog& log_;
    FullScreenFormat f_;
    std::string format_;
    bool used_ = false;
    std::function<void(const AdReward&)> reward_;
};

class Native : public NativeAd {
  public:
    std::string headline() const override { return "Tow Truck Rush"; }
    std::string body() const override { return "Pull every car home."; }
    std::string callToAction() const override { return "INSTALL"; }
    std::string advertiser() const override { return "Sibling Studio"; }
    // This ad has neither icon nor logo, so whatever displays it gets null for both.
    std::shared_ptr<const Image> icon() const override { return nullptr; }
    std::shared_ptr<const Image> adChoicesLogo() const override { return nullptr; }
    bool registerView(NativeView role, Handle<GameObject> view) override {
        // Notes whether the view still existed at the time of the call; a handle that yields null
        // is recorded as false and refused.
        registered.push_back({role, view.get() != nullptr});
        return view.get() != nullptr;
    }
    std::vector<std::pair<NativeView, bool>> registered;
};

class Primary : public PrimaryAdNetwork {
  public:
    Primary(Engine& e, AdLog& log) : q_(e.mainThread()), log_(log) {}

    void initialize(std::function<void(const AdInitializationStatus&)> done) override {
        log_.add("primary:sdk:init");
        // The start always succeeds, one trip through the queue later.
        q_.post([done] { done({true, "Ready"}); });
    }
    std::shared_ptr<BannerView> createBanner(const std::string& unit, AdSize size, AdPosition at) override {
        // Every size other than the medium rectangle shares the name "banner", in the journal and
        // in the fill settings alike.
        const std::string format = size.kind == AdSize::Kind::MediumRectangle ? "mrec" : "banner";
        units.push_back(unit);
        auto b = std::make_shared<Banner>(q_, log_, behaviour, format, size, at);
        (format == "mrec" ? mrecs : banners).push_back(b);
        return b;
    }
    void loadInterstitial(const std::string& unit, const AdRequest& r, FullScreenLoaded done) override {
        // Interstitials may carry a slot name in the request's extras, which then replaces the
        // format name. That is how "onetime" gets entries and fill settings apart from
        // "interstitial".
        auto slot = r.extras.find(kSlotExtra);
        load(slot != r.extras.end() ? slot->second : "interstitial", FullScreenFormat::Interstitial, unit, r,
             std::move(done));
    }
    void loadRewarded(const std::string& unit, const AdRequest& r, FullScreenLoaded done) override {
        load("rewarded", FullScreenFormat::Rewarded, unit, r, std::move(done));
    }
    void loadRewardedInterstitial(const std::string& unit, const AdRequest& r,
                                  FullScreenLoaded done) override {
        load("rewardedinterstitial", FullScreenFormat::RewardedInterstitial, unit, r, std::move(done));
    }
    void loadAppOpen(const std::string& unit, ScreenOrientation, const AdRequest& r,
                     FullScreenLoaded done) override {
        load("appopen", FullScreenFormat::AppOpen, unit, r, std::move(done));
    }
    void loadNative(const std::string& unit, const AdRequest&,
                    std::function<void(std::shared_ptr<NativeAd>)> loaded,
                    std::function<void(const AdError&)> failed) override {
        log_.add("primary:native:load");
        units.push_back(unit);
        // Native loads follow noFill only; holding "native" has no effect.
        const bool fill = !behaviour.noFill.count("native");
        q_.post([this, fill, loaded, failed] {
            log_.add(std::string("primary:native:") + (fill ? "loaded" : "failed"));
            if (fill)
                loaded(lastNative = std::make_shared<Native>());
            else
                failed(AdError{kAdErrorNoFill, "No fill."});
        });
    }
    int subscribeAppState(std::function<void(AppState)> changed) override {
        // Ids start at 1 and are not used again after an unsubscribe.
        subscribers[++lastId] = std::move(changed);
        return lastId;
    }
    void unsubscribeAppState(int id) override { subscribers.erase(id); }

    /// The app leaves or returns to the foreground.
    void appState(AppState s) {
        q_.post([this, s] {
            // Works on a copy, so a handler may subscribe or unsubscribe during the round. One
            // removed by an earlier handler is still called this time.
            auto now = subscribers;
            for (auto& [id, fn] : now) fn(s);
        });
    }
    /// Answers the oldest held load of `format`.
    void answer(const std::string& format, bool fill) {
        for (auto it = pending.begin(); it != pending.end(); ++it)
            if (it->format == format) {
                // Moved out before the erase, which would destroy it. The erase also invalidates
                // the iterator, so the loop must end here. If nothing is held for the format, the
                // call does nothing.
                Pending p = std::move(*it);
                pending.erase(it);
                deliver(std::move(p), fill);
                return;
            }
    }
    /// The last ad of `format` that filled.
    std::shared_ptr<FullScreen> last(const std::string& format) { return lastAd[format]; }

    Fill behaviour;
    std::vector<std::string> units;   // every ad unit asked for, in order
    std::vector<AdRequest> requests;  // of the full-screen loads
    // Sharing ownership keeps banners alive after the controller drops them, for the tests and for
    // answers still in the queue.
    std::vector<std::shared_ptr<Banner>> banners, mrecs;
    std::shared_ptr<Native> lastNative;
    std::map<int, std::function<void(AppState)>> subscribers;
    int lastId = 0;

  private:
    struct Pending {
        std::string format;
        FullScreenFormat kind;
        FullScreenLoaded done;
    };
    void load(const std::string& format, FullScreenFormat kind, const std::string& unit, const AdRequest& r,
              FullScreenLoaded done) {
        log_.add("primary:" + format + ":load");
        units.push_back(unit);
        // Added in step with the other full-screen loads; banner and native requests are not
        // recorded, so positions differ from those in `units`.
        requests.push_back(r);
        Pending p{format, kind, std::move(done)};
        if (behaviour.held.count(format))
            pending.push_back(std::move(p));
        else
            deliver(std::move(p), !behaviour.noFill.count(format));
    }
    void deliver(Pending p, bool fill) {
        // The request moves into the closure, so the caller's completion function lives until the
        // queue runs it.
        q_.post([this, p = std::move(p), fill] {
            log_.add("primary:" + p.format + (fill ? ":loaded" : ":failed"));
            if (!fill) return p.done(nullptr, AdError{kAdErrorNoFill, "No fill."});
            auto ad = std::make_shared<FullScreen>(log_, p.kind, p.format);
            // Stored before the callback runs, so last() already returns this ad inside it.
            // Sharing ownership lets a test finish an ad the controller has let go of.
            lastAd[p.format] = ad;
            p.done(ad, std::nullopt);
        });
    }
    MainThreadQueue& q_;
    AdLog& log_;
    std::vector<Pending> pending;
    // Read with operator[], so a format that never filled gives a null pointer; a test must have a
    // fill before it calls finish().
    std::map<std::string, std::shared_ptr<FullScreen>> lastAd;
};

class Video : public VideoAdNetwork {
  public:
    Video(Engine& e, AdLog& log) : q_(e.mainThread()), log_(log) {}

    void initialize(const std::string& gameId, bool testMode, VideoInitListener* listener) override {
        log_.add("video:sdk:init");
        initGameId = gameId;
        initTestMode = testMode;
        q_.post([this, listener] {
            // Set before the listener is told, so isInitialized() is already true inside its
            // callback.
            if (initOk) initialized_ = true;
            if (!listener) return;
            if (initOk)
                listener->onInitializationComplete();
            else
                listener->onInitializationFailed(VideoInitError::InvalidArgument, "Game id unknown.");
        });
    }
    bool isInitialized() const override { return initialized_; }
    void load(const std::string& placement, VideoLoadListener* listener) override {
        log_.add("video:" + placement + ":load");
        if (held.count(placement)) {
            // Kept with its listener so that a test can pass both to answer(). The entry is not
            // removed afterwards.
            heldLoads.push_back({placement, listener});
            return;
        }
        answer(placement, listener, !noFill.count(placement));
    }
    void answer(const std::string& placement, VideoLoadListener* listener, bool fill) {
        q_.post([this, placement, listener, fill] {
            // Checked on delivery, so a listener forgotten while its answer waits is not called.
            // The cast yields the address of the whole object, whichever listener base the pointer
            // refers to, so forgetListener() must be given that same address.
            if (forgotten.count(dynamic_cast<const void*>(listener))) return;
            log_.add("video:" + placement + (fill ? ":loaded" : ":failed"));
            if (fill)
                listener->onUnityAdsAdLoaded(placement);
            else
                listener->onUnityAdsFailedToLoad(placement, VideoLoadError::NoFill, "No fill.");
        });
    }
    void show(const std::string& placement, VideoShowListener* listener) override {
        log_.add("video:" + placement + ":show");
        showing = {placement, listener};
        // Called directly, inside show(), so the listener must not be null.
        listener->onUnityAdsShowStart(placement);
    }
    void forgetListener(const void* listener) override { forgotten.insert(listener); }

    /// The shown placement ends that way (`times` completions, as a faulty network may send).
    void finish(VideoShowCompletion how, int times = 1) {
        // Each completion carries its own copy of the placement and listener, so a show that
        // begins before the queue runs does not redirect it.
        for (int i = 0; i < times; ++i)
            q_.post([this, how, s = showing] {
                log_.add("video:" + s.first + ":" + videoCompletionName(how));
                s.second->onUnityAdsShowComplete(s.first, how);
            });
    }

    bool initOk = true;
    std::string initGameId;
    // Starts as true, so that a test expecting false fails if initialize() was never called.
    bool initTestMode = true;
    std::set<std::string> noFill, held;
    std::vector<std::pair<std::string, VideoLoadListener*>> heldLoads;
    // Holds the latest show only. finish() uses the listener unchecked, so a show must come first.
    std::pair<std::string, VideoShowListener*> showing{"", nullptr};
    std::set<const void*> forgotten;

  private:
    MainThreadQueue& q_;
    AdLog& log_;
    bool initialized_ = false;
};

}  // namespace fake
