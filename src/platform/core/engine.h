#pragma once
// The engine context: scenes and their objects, the frame loop, time, the resume pass, and the
// services game code reaches through static facades (Time, Debug, Random). One Engine is one run
// of the app; tests build a fresh one per case. Engine parts that live outside the core (physics,
// rendering, input, the save store) plug in as FrameModules.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "behaviour.h"
#include "game_object.h"
#include "local_clock.h"
#include "log.h"
#include "main_thread_queue.h"
#include "object_template.h"
#include "random.h"
#include "scheduler.h"

namespace platform {

class Engine;

/// A physics event for one recipient object, as the physics module reports it.
struct PhysicsEvent {
    bool trigger = false;
    Handle<GameObject> recipient;
    Handle<GameObject> other;
};

/// Where a module sits in the frame. Within each phase the engine calls modules in layer order
/// (ties in the order they were added), so the order of addModule calls does not matter.
enum class FrameLayer {
    Input,        ///< samples the frame's input before anything reads it
    Simulation,   ///< game-side systems that read input and run before physics
    Physics,      ///< fixed steps and their events
    Animation,    ///< animators
    Render,       ///< the 3D scene
    Ui,           ///< the game's UI: reads input, draws over the scene
    Overlay,      ///< above the game's UI (ad creatives, consent forms); takes touches first while shown
    StoreCommit,  ///< last: commits what the frame wrote
};

/// An engine part outside the core, called at its fixed places in the frame.
class FrameModule {
public:
    virtual ~FrameModule() = default;
    /// The module's layer; fixed for the module's life.
    virtual FrameLayer layer() const = 0;
    /// Start of the frame: sample input so that it stays constant for the frame.
    virtual void sampleInput(Engine&) {}
    /// One fixed step of `step` seconds; append its trigger events, then its contact events.
    virtual void fixedStep(Engine&, double /*step*/, std::vector<PhysicsEvent>& /*events*/) {}
    /// Animation update by `dt` game seconds.
    virtual void animate(Engine&, double /*dt*/) {}
    /// Draw the frame (after the immediate-mode pass).
    virtual void render(Engine&) {}
    /// The last phase of a frame (the save store commits here).
    virtual void endFrame(Engine&) {}
    /// The app goes to the background (true) or returns (false); also true on quit.
    virtual void appPaused(Engine&, bool /*paused*/) {}
};

/// Wall-clock cost of each phase of the last frame, in seconds (filled when profiling is on).
struct FrameProfile {
    static constexpr int kPhases = 16;
    double phase[kPhases] = {};
};

class Engine {
public:
    struct Config {
        double fixedStep = 0.02;      ///< seconds of game time per physics step
        double maxStep = 1.0 / 3.0;   ///< cap on one frame's game time before scaling
        uint64_t seed = 1;            ///< random seed
    };
    using SceneBuilder = std::function<void(Engine&)>;

    Engine(Log& log, std::shared_ptr<LocalClock> clock, Config config);
    explicit Engine(Log& log) : Engine(log, std::make_shared<LocalClock>(), Config{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine the facades use (the most recently constructed live one). Main thread only
    /// (asserted in debug builds): worker threads post to mainThread() instead.
    static Engine& current();
    static Engine* currentOrNull();

    // --- services ---
    Log& log() { return log_; }
    Random& random() { return random_; }
    LocalClock& clock() { return *clock_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    /// Registers a module (not owned; it must outlive the engine or be removed) at its layer's
    /// place, after the modules of the same layer added before it. Adding it again does nothing.
    void addModule(FrameModule& module);
    void removeModule(FrameModule& module);
    /// The modules in the order the frame calls them.
    const std::vector<FrameModule*>& modules() const { return modules_; }
    /// Type-keyed services owned by the engine (the save store, the device, fakes in tests).
    template <class T>
    void setService(std::shared_ptr<T> service) {
        size_t slot = serviceSlot<T>();
        if (services_.size() <= slot) services_.resize(slot + 1);
        services_[slot] = std::move(service);
    }
    /// The service of type T, or nullptr. Constant time: each type has its own slot.
    template <class T>
    T* service() const {
        size_t slot = serviceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
    }
    /// The service of type T for a facade; when it is missing, the first ask of this engine logs
    /// one error line naming `what` (the facade's calls then do nothing) and nullptr comes back.
    template <class T>
    T* serviceFor(std::string_view what) {
        T* s = service<T>();
        if (!s) reportMissing(serviceSlot<T>(), what);
        return s;
    }

    // --- scenes ---
    void registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }
    bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
    /// Every registered scene's name, in name order.
    std::vector<std::string> sceneNames() const {
        std::vector<std::string> names;
        for (auto& [name, build] : builders_) names.push_back(name);
        return names;
    }
    /// The builder registered under `name`, or an empty function.
    SceneBuilder sceneBuilder(const std::string& name) const {
        auto it = builders_.find(name);
        return it == builders_.end() ? SceneBuilder{} : it->second;
    }
    /// Builds the first scene before frame 1 (creation hooks run now, starts at frame 1).
    void startFirstScene(const std::string& name);
    /// Requests a load; it happens at the start of the next frame. The last request wins.
    /// An unknown name logs an error and changes nothing.
    void loadScene(const std::string& name);
    const std::string& activeSceneName() const { return sceneName_; }
    /// A fault in the scene's make-up (an unregistered behaviour class, a control wired to an
    /// unregistered operation): an error line naming the scene, counted in buildErrors().
    void buildError(std::string_view text);
    /// How many build errors the active scene has had since its build began (0 = built clean).
    int buildErrors() const { return buildErrors_; }
    /// Persistent roots, then the active scene's roots, in order.
    std::vector<GameObject*> roots() const;

    // --- objects ---
    /// A new root object of the active scene (or of the scene being built).
    GameObject& createObject(std::string name);
    /// Copies `tmpl` as a new root of the active scene at a world pose; the copy's hooks run
    /// before this returns (parent before children).
    GameObject& instantiate(const ObjectTemplate& tmpl, const glm::vec3& position, const glm::quat& rotation);
    /// Marks `object` and its subtree: disable hooks, sequences and scheduled calls end now;
    /// destroy hooks and handle expiry follow at the next completion point.
    void destroy(GameObject& object);
    /// Keeps a root object (and its subtree) across scene loads.
    void keepAcrossLoads(GameObject& root);
    /// First active, unmarked object with `tag`, in find order; nullptr if none.
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
    /// First live-or-not behaviour/component of type T on an active, unmarked object.
    template <class T>
    T* findObjectOfType() const {
        T* found = nullptr;
        forEachActiveObject([&](GameObject& o) {
            if (!found) found = o.getComponent<T>();
        });
        return found;
    }
    /// Object at "Root/Child/Grandchild" (names), active or not; nullptr if none.
    GameObject* findPath(const std::string& path) const;
    /// Visits every object (persistent roots first), pre-order.
    void forEachObject(const std::function<void(GameObject&)>& fn) const;
    /// Visits every active, unmarked object in the same order. Everything under an inactive or
    /// marked object is inactive or marked too, so such subtrees are skipped whole: the play
    /// scene keeps all its levels built, some twelve thousand objects of which a few hundred
    /// are active.
    void forEachActiveObject(const std::function<void(GameObject&)>& fn) const;

    // --- time ---
    const Clocks& clocks() const { return clocks_; }
    /// Game seconds of this frame (the fixed step inside a fixed tick).
    double deltaTime() const { return inFixedStep_ ? config_.fixedStep : gameDt_; }
    double unscaledDeltaTime() const { return realDt_; }
    /// The stored time scale; a write takes effect from the next frame. Negative writes are ignored.
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale) {
        if (scale >= 0.0) timeScale_ = scale;
    }
    double fixedStep() const { return config_.fixedStep; }
    /// How far game time is past the last fixed step, as a fraction of a step (0..1): where
    /// rendering draws bodies between their last two physics poses.
    double fixedStepAlpha() const {
        double a = (clocks_.gameTime - fixedTime_) / config_.fixedStep;
        return a < 0.0 ? 0.0 : (a > 1.0 ? 1.0 : a);
    }

    // --- frame ---
    /// Runs one frame of `realDt` real seconds through every phase.
    void runFrame(double realDt);
    /// Queues a UI control callback for this frame's callback phase (after the main-thread queue).
    void postControlCallback(std::function<void()> fn) { controlCallbacks_.push_back(std::move(fn)); }
    /// Delivers background/foreground to every live behaviour through the main-thread queue.
    void postAppPause(bool paused);
    void postAppFocus(bool focused);
    /// Commits what must survive: modules see a pause (the store flushes).
    void prepareForQuit();
    bool profiling = false;
    const FrameProfile& profile() const { return profile_; }

    // --- used by Behaviour, GameObject and the coroutine machinery ---
    void onComponentAttached(GameObject& object, Component& component);
    void onActiveChanged(GameObject& object, bool nowActive);
    void onEnabledChanged(Behaviour& behaviour);
    SequenceRef startSequence(Behaviour& owner, Routine routine);
    void cancelSequence(Sequence& sequence);
    void suspend(Sequence& sequence, Wait wait);
    void addScheduled(Behaviour& owner, std::shared_ptr<ScheduledCall> call, double delay);
    bool building() const { return building_ > 0; }
    uint64_t nextObjectId() { return ++lastObjectId_; }

private:
    friend class GameObject;
    static size_t nextServiceSlot();
    void reportMissing(size_t slot, std::string_view what);
    template <class T>
    static size_t serviceSlot() {
        static const size_t slot = nextServiceSlot();
        return slot;
    }
    struct TickEntry {
        Behaviour* behaviour;
        uint64_t seq;
    };
    enum class Tick { Fixed, Frame, Late, Gui };

    // frame phases
    void advanceClocks(double realDt);
    void swapSceneIfRequested();
    void fixedStepPhase();
    void deliver(const std::vector<PhysicsEvent>& events);
    void runTicks(Tick which);
    void runStartPoint();

    // lifecycle helpers
    void setHierarchyFlags(GameObject& object, bool parentActive);
    void activateHooks(GameObject& object);
    void deactivateHooks(GameObject& object);
    void makeLive(Behaviour& b);
    void makeNotLive(Behaviour& b);
    void markDestroyed(GameObject& object);
    void completeDestroy(GameObject& object);
    void completePendingDestroys();
    void unloadObjects(std::vector<std::unique_ptr<GameObject>>& roots);
    void buildScene(const std::string& name);
    void compactTickOrder();
    void runSegment(const std::shared_ptr<Sequence>& sequence);
    std::vector<std::unique_ptr<GameObject>>& ownerList(GameObject& root);

    Log& log_;
    std::shared_ptr<LocalClock> clock_;
    Config config_;
    Random random_;
    MainThreadQueue mainThread_;
    std::vector<FrameModule*> modules_;
    std::vector<std::shared_ptr<void>> services_;  // by service slot
    std::vector<bool> missingReported_;            // by service slot: a facade said it is missing

    std::map<std::string, SceneBuilder> builders_;
    std::string sceneName_;
    std::string requestedScene_;
    std::vector<std::unique_ptr<GameObject>> persistentRoots_;
    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<Handle<GameObject>> pendingDestroy_;
    int building_ = 0;
    int buildErrors_ = 0;
    uint64_t lastObjectId_ = 0;

    Clocks clocks_;
    double gameDt_ = 0.0, realDt_ = 0.0, timeScale_ = 1.0, fixedTime_ = 0.0;
    bool inFixedStep_ = false;
    Scheduler scheduler_;
    uint64_t lastSequenceId_ = 0;

    std::vector<TickEntry> tickOrder_;
    bool tickOrderSorted_ = true;
    bool tickOrderStale_ = false;
    uint64_t lastEnableSeq_ = 0;
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> startBatch_;
    std::vector<std::function<void()>> controlCallbacks_;
    std::vector<PhysicsEvent> events_;
    FrameProfile profile_;
};

/// Game time, as game code reads it.
struct Time {
    static double deltaTime() { return Engine::current().deltaTime(); }
    static double unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
    static double time() { return Engine::current().clocks().gameTime; }
    static double realtimeSinceStartup() { return Engine::current().clocks().realTime; }
    static double timeScale() { return Engine::current().timeScale(); }
    static void setTimeScale(double s) { Engine::current().setTimeScale(s); }
    static double fixedDeltaTime() { return Engine::current().fixedStep(); }
    static uint64_t frameCount() { return Engine::current().clocks().frame; }
};

/// The debug log, as game code writes it.
struct Debug {
    static void Log(std::string_view text) { Engine::current().log().info(text); }
    static void LogError(std::string_view text) { Engine::current().log().error(text); }
};

}  // namespace platform
