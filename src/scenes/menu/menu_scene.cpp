#include "scenes/menu/menu_scene.h"

#include <filesystem>

#include "cameras/MainMenu.h"
#include "content/sounds/clip_synth.h"
#include "menu/MenuManager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/render/scene_render.h"
#include "platform/store/store.h"
#include "progress/keys.h"
#include "scenes/kit/loading_screen.h"
#include "scenes/menu/menu_ui.h"
#include "scenes/menu/showroom.h"

namespace scenes {

using namespace platform;

namespace {

std::filesystem::path assetsDir(Engine& e) {
    auto* assets = e.service<AssetsDir>();
    return assets ? assets->path : std::filesystem::path(CARPARK_SOURCE_ASSETS);
}

/// The garage's cars; a broken catalogue is reported and leaves the showroom empty.
std::vector<CarSpec> catalogue(Engine& e) {
    std::vector<std::string> errors;
    std::vector<CarSpec> cars = loadCarCatalogue(carCatalogueFile(assetsDir(e)), errors);
    for (const std::string& err : errors) Debug::LogError(err);
    return cars;
}

BuildLinks links(Engine& e) {
    std::vector<std::string> errors;
    BuildLinks l = loadBuildLinks(buildLinksFile(assetsDir(e)), errors);
    for (const std::string& err : errors) Debug::LogError(err);
    return l;
}

/// The menu's sounds, made first so that the music is the scene's first audio source (the one
/// the volume sliders set). Returns the tap sound's source; null without an audio device.
AudioSource* buildSounds(Engine& e, float volume) {
    GameObject& sounds = e.createObject("Sounds");
    GameObject& music = sounds.createChild("Music");
    GameObject& tap = sounds.createChild("Tap");
    AudioService* audio = e.service<AudioService>();
    if (!audio) return nullptr;
    const content::ClipSet& clips = content::gameClips(audio->mixer().sampleRate());
    auto& m = music.addComponent<AudioSource>();
    m.clip = clips.musicLoop;
    m.loop = true;
    m.playOnAwake = true;
    m.setVolume(volume);
    auto& t = tap.addComponent<AudioSource>();
    t.clip = clips.buttonClick;
    return &t;
}

/// Every button under `root` clicks audibly when tapped.
void addTapSound(GameObject& root, Handle<AudioSource> tap) {
    if (auto* b = root.getComponent<Button>())
        b->addListener([tap] {
            if (AudioSource* s = tap.get()) s->play();
        });
    for (size_t i = 0; i < root.childCount(); ++i) addTapSound(*root.child(i), tap);
}

GameObject& menuCanvas(Engine& e, const std::string& name, int sortOrder) {
    GameObject& c = kit::canvas(e, name, sortOrder);
    // Scaled by the screen's height, as the play scene is: wider screens get more room at the sides.
    c.getComponent<Canvas>()->matchHeight = 1.0f;
    return c;
}

void buildMenuScene(Engine& e) {
    // Where the sliders start: the last volume set, or a comfortable level before any.
    const float volume = Store::HasKey(progress::kVol) ? Store::GetFloat(progress::kVol) : 0.7f;
    AudioSource* tap = buildSounds(e, volume);
    std::shared_ptr<const AudioClip> swish = tap ? tap->clip : nullptr;

    e.createObject("Lighting").addComponent<SceneLighting>().environment = showroomLighting();
    const std::vector<CarSpec> garage = catalogue(e);
    Showroom stage = buildShowroom(e, garage);
    GameObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<SceneCamera>().fieldOfView = 60;
    placeShowroomCamera(cam, stage);
    cam.addComponent<MainMenu>().vehicleRoot = stage.vehicleRoot;

    GameObject& controller = e.createObject("MenuManager");
    auto& mm = controller.addComponent<MenuManager>();
    mm.cars = stage.cars;
    for (size_t i = 1; i < garage.size(); ++i) mm.carPrices.push_back(garage[i].price);
    mm.links = links(e);

    GameObject& screens = menuCanvas(e, "MenuCanvas", 1);
    menu::buildScreens(screens, mm, garage, swish);
    menu::buildLevelLists(screens, mm, swish);
    GameObject& top = menuCanvas(e, "TopCanvas", 2);
    GameObject& coinChip = menu::buildCoinChip(top, mm);
    menu::buildCrossPromo(e, mm, coinChip);
    GameObject& panels = menuCanvas(e, "PanelCanvas", 10);
    menu::buildPanels(panels, mm);
    menu::buildRewardPanels(panels, mm);
    if (Slider* s = mm.musicSlider.get()) s->setValue(volume);
    if (Slider* s = mm.soundSlider.get()) s->setValue(volume);
    GameObject& loading = menuCanvas(e, "LoadingCanvas", 20);
    mm.LoadingScreenPanel = &kit::loadingScreen(loading, "LoadingScreenPanel", "Tip: a slow, steady car touches nothing.");
    for (GameObject* root : {&screens, &panels})
        if (tap) addTapSound(*root, tap);
}

}  // namespace

void registerMenuScene(Engine& engine) { engine.registerScene("Main Menu", buildMenuScene); }

}  // namespace scenes
