#include "scenes/buspark/play_scene.h"

#include <algorithm>

#include "cameras/SmoothFollow.h"
#include "content/levels/level_loader.h"
#include "content/sounds/clip_synth.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/scene_render.h"
#include "platform/store/store.h"
#include "platform/vehicle/driving_sound.h"
#include "play/GameManager.h"
#include "progress/keys.h"
#include "scenes/buspark/levels/level_builder.h"
#include "scenes/buspark/play_cars.h"
#include "scenes/buspark/play_ui.h"
#include "scenes/kit/accessibility.h"
#include "scenes/kit/content_cache.h"
#include "scenes/kit/effects.h"

namespace scenes {

using namespace platform;

namespace {

/// The player's car under one child of the sound holder: engine, beeper, tyres and handbrake,
/// played by DrivingSound at the player's volume.
void buildDrivingSounds(GameObject& sounds, const content::ClipSet& clips) {
    GameObject& holder = sounds.createChild("Driving");
    auto& driving = holder.addComponent<DrivingSound>();
    driving.volumeKey = std::string(progress::kVol);
    driving.idlePitch = content::engineHumPitch(0.0f);
    driving.redlinePitch = content::engineHumPitch(1.0f);
    auto source = [&](const char* name, std::shared_ptr<const AudioClip> clip, bool loops) {
        auto& s = holder.createChild(name).addComponent<AudioSource>();
        s.clip = std::move(clip);
        s.loop = loops;
        return &s;
    };
    driving.engineSound = source("Engine", clips.engineHum, true);
    driving.beeperSound = source("Beeper", clips.reverseBeeper, true);
    driving.tyreSound = source("Tyres", clips.tyreSqueal, true);
    driving.handbrakeSound = source("Handbrake", clips.handbrake, false);
}

/// The sound holder: children by index, 0 music, 1 failure, 2 and 3 the finish, 4 the car, 5 a bump.
void buildSounds(Engine& e) {
    GameObject& sounds = e.createObject("Sounds");
    sounds.setTag("sounds");
    AudioService* audio = e.service<AudioService>();
    auto source = [&](const char* name, std::shared_ptr<const AudioClip> clip, bool music) {
        auto& s = sounds.createChild(name).addComponent<AudioSource>();
        s.clip = std::move(clip);
        s.loop = music;
        s.playOnAwake = music;
        if (music) s.setVolume(0.6f);
    };
    if (!audio) {
        for (const char* n : {"Music", "Fail", "Fanfare", "Cheer", "Driving", "Crash"}) sounds.createChild(n);
        return;
    }
    const content::ClipSet& clips = content::gameClips(audio->mixer().sampleRate());
    source("Music", clips.musicLoop, true);
    source("Fail", clips.failSting, false);
    source("Fanfare", clips.finishFanfare, false);
    source("Cheer", clips.buttonClick, false);
    buildDrivingSounds(sounds, clips);
    source("Crash", clips.crashThud, false);
}

/// The garage's cars; a broken catalogue is reported and leaves the scene without cars.
const std::vector<CarSpec>& catalogue(Engine& e) {
    const Loaded<std::vector<CarSpec>>& cars = gameCatalogue(e);
    for (const std::string& err : cars.errors) Debug::LogError(err);
    return cars.value;
}

/// Levels 1..progress::kLevelsPerMode of a mode under the mode's container, with their spawn points. Child
/// i is always level i + 1: a missing or broken file leaves an empty level (and an error in the
/// log) rather than shifting every later level down by one.
void buildMode(Engine& e, const std::string& mode, GameObject& levels, GameObject& spawns, glm::vec2 room,
               const std::vector<CarSpec>& garage) {
    for (int n = 1; n <= progress::kLevelsPerMode; ++n) {
        const std::string stem = levelStem(mode, n);
        GameObject& root = levels.createChild(stem);
        root.setActive(false);
        GameObject& spawn = spawns.createChild(stem);
        const Loaded<std::optional<LevelData>>& level = gameLevel(e, mode, n, room);
        for (const std::string& err : level.errors) Debug::LogError(err);
        if (level.value) buildLevel(e, *level.value, root, spawn, garage);
    }
}

/// The "modern" district around every modern level: towers and a waterfront.
void buildModernScenery(GameObject& env) {
    auto tower = std::make_shared<MeshData>(makeBevelledBox({12, 40, 12}, 0.6f));
    auto water = std::make_shared<MeshData>(makePlane({400, 120}));
    GameObject& sea = env.createChild("Water");
    sea.transform().setLocalPosition({0, -0.3f, 120});
    auto& w = sea.addComponent<MeshRenderer>();
    w.mesh = water;
    w.colour = {0.18f, 0.45f, 0.62f, 1};
    w.castShadows = false;
    const glm::vec4 glass[] = {{0.55f, 0.7f, 0.82f, 1}, {0.75f, 0.78f, 0.82f, 1}, {0.4f, 0.52f, 0.66f, 1}};
    for (int i = 0; i < 12; ++i) {
        GameObject& t = env.createChild("Tower");
        float x = -110.0f + 20.0f * float(i);
        t.transform().setLocalPosition({x, 20.0f - float(i % 3) * 6.0f, -90.0f - float(i % 4) * 10.0f});
        t.transform().setLocalScale({1, 1.0f - 0.15f * float(i % 3), 1});
        auto& r = t.addComponent<MeshRenderer>();
        r.mesh = tower;
        r.colour = glass[i % 3];
    }
}

/// Puts the camera where the follow camera will hold it behind the car at the chosen level's
/// spawn, so that a level opens looking down the car's way instead of swinging round to it.
void placeCameraBehindSpawn(GameObject& cam, const SmoothFollow& follow, GameObject& cityPos, GameObject& modernPos) {
    const std::string mode = Store::GetString(progress::kModeName);
    GameObject& spawns = mode == progress::kModeModern ? modernPos : cityPos;
    GameObject* spawn = spawns.child(size_t(std::max(1, Store::GetInt(progress::kLevelNo)) - 1));
    if (!spawn) return;
    const Transform& at = spawn->transform();
    glm::vec3 back = at.forward();
    back.y = 0;
    if (glm::length(back) < 1e-4f) return;
    back = glm::normalize(back);
    cam.transform().setPosition(at.position() - back * follow.distance + glm::vec3(0, follow.height, 0));
    cam.transform().lookAt(at.position(), {0, 1, 0});
}

/// The reduced-motion camera: it eases round after the car at half its usual rates.
void calmCamera(SmoothFollow& follow) {
    follow.heightDamping *= 0.5f;
    follow.rotationDamping *= 0.5f;
    follow.shakeEnabled = false;
}

void buildPlayScene(Engine& e) {
    GameObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<SceneCamera>().fieldOfView = 55;
    cam.transform().setPosition({0, 6, -10});
    auto& follow = cam.addComponent<SmoothFollow>();
    if (kit::accessibility().reducedMotion) calmCamera(follow);
    e.createObject("Lighting").addComponent<SceneLighting>();
    buildSounds(e);

    GameObject& controller = e.createObject("GameManager");
    auto& gm = controller.addComponent<GameManager>();
    const std::vector<CarSpec>& garage = catalogue(e);
    gm.cars = playCars(garage, buildPaintSwatches(e));
    std::vector<std::string> linkErrors;
    gm.links = loadBuildLinks(buildLinksFile(gameAssets(e)), linkErrors);
    for (const std::string& err : linkErrors) Debug::LogError(err);
    const glm::vec2 room = gameCarRoom(e);
    GameObject& cityLevels = e.createObject("cityLevels");
    GameObject& modernLevels = e.createObject("modernLevels");
    GameObject& cityPos = e.createObject("cityModePos");
    GameObject& modernPos = e.createObject("modernModePos");
    buildMode(e, "city", cityLevels, cityPos, room, garage);
    buildMode(e, "modern", modernLevels, modernPos, room, garage);
    gm.cityLevels = &cityLevels;
    gm.modernLevels = &modernLevels;
    gm.cityModePos = &cityPos;
    gm.modernModePos = &modernPos;
    placeCameraBehindSpawn(cam, follow, cityPos, modernPos);
    GameObject& env = e.createObject("modernEnv");
    buildModernScenery(env);
    env.setActive(false);
    gm.modernEnv = &env;

    // The celebration: confetti in front of the camera, and the effects camera.
    GameObject& burst = cam.createChild("Celebration");
    burst.transform().setLocalPosition({0, -2.5f, 7});
    burst.addComponent<Confetti>().spread = 6.0f;
    burst.setActive(false);
    gm.particleOBJ = &burst;
    GameObject& party = cam.createChild("Streamers");
    party.transform().setLocalPosition({0, -1.5f, 9});
    auto& streamers = party.addComponent<Confetti>();
    streamers.pieces = 140;
    streamers.spread = 10.0f;
    party.setActive(false);
    gm.DanceObj = &party;
    GameObject& fx = e.createObject("FxCamera");
    fx.addComponent<SceneCamera>();
    fx.setActive(false);
    gm.fxCamera = &fx;

    buildPlayUi(e, gm, &follow);
}

}  // namespace

void registerPlayScene(Engine& engine) {
    engine.registerScene("buspark", buildPlayScene);
}

}  // namespace scenes
