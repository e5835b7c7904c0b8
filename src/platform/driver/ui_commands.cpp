/*
 * Turns script commands into raw events pushed onto the input module's queue, so the game meets
 * them as it would a player's input. Malformed commands throw ScriptError, while a control that
 * cannot be tapped is reported through the context's fail. A click, and a key press between its
 * two events, run frames themselves; the other commands leave their event queued for a frame run
 * later.
 */
#include "ui_commands.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/driver/scenario.h"
#include "platform/host/key_names.h"
#include "platform/input/gamepad.h"
#include "platform/ui/ui_module.h"

namespace platform {

namespace {

// Both modules must be present even for commands that use just the input queue. The pair holds
// references into the engine's services, so it must not be kept across an app restart.
std::pair<InputModule&, UiModule&> modules(AppHost& host) {
    auto* input = host.engine().service<InputModule>();
    auto* ui = host.engine().service<UiModule>();
    if (!input || !ui) throw ScriptError{"this app has no input or UI module"};
    return {*input, *ui};
}

void click(ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
    if (a.size() != 1) throw ScriptError{"usage: click PATH"};
    auto [input, ui] = modules(c.host);
    Engine& engine = c.host.engine();
    const std::string& path = a[0].text;
    GameObject* target = engine.findPath(path);
    if (!target) return c.fail("a control at " + path, "nothing there");
    if (!target->activeInHierarchy()) return c.fail(path + " active", "inactive");
    auto* button = target->getComponent<Button>();
    if (!button) return c.fail(path + " to be a button", "no button");
    if (!button->interactable) return c.fail(path + " interactable", "not interactable");
    auto rect = ui.screenRect(engine, *target);
    if (!rect) return c.fail(path + " on a canvas", "not laid out");
    // The same point serves the hit test and both tap events, so what is tested is what gets
    // tapped.
    glm::vec2 at = rect->centre();
    auto hits = ui.elementsAt(engine, at);
    GameObject* top = hits.empty() ? nullptr : hits.front();
    bool reaches = false;
    // The first hit counts as the topmost element. The walk goes up to the nearest button: a label
    // inside the target leads to it, but a second button nested in the target ends the walk first,
    // and the click fails.
    for (GameObject* o = top; o; o = o->parent()) {
        if (o == target) reaches = true;
        if (o == target || o->getComponent<Button>()) break;
    }
    if (!reaches) return c.fail(path + " to be tappable", (top ? top->name() : std::string("nothing")) + " on top of it");
    // A real tap: pressed in one frame, released in the next; listeners run in the second.
    input.push({RawInput::Kind::PointerDown, 0, at, "", 0.0f});
    c.runFrames(1);
    // The release uses the point measured before the press, even if the frame in between moved the
    // control.
    input.push({RawInput::Kind::PointerUp, 0, at, "", 0.0f});
    c.runFrames(1);
}

void touch(ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
    if (a.size() != 4) throw ScriptError{"usage: touch down|move|up ID X Y"};
    auto [input, ui] = modules(c.host);
    RawInput e{RawInput::Kind::PointerDown, 0, {float(numberArg(a[2], -1e6, 1e6, "X")), float(numberArg(a[3], -1e6, 1e6, "Y"))}, "", 0.0f};
    if (a[0].text == "move") e.kind = RawInput::Kind::PointerMove;
    else if (a[0].text == "up") e.kind = RawInput::Kind::PointerUp;
    else if (a[0].text != "down") throw ScriptError{"usage: touch down|move|up ID X Y"};
    // Event pointers are whole numbers, so a fractional ID goes to the nearest one.
    e.pointer = std::llround(numberArg(a[1], 0, 1e9, "ID"));
    input.push(e);
}

void key(ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
    if (a.size() != 2) throw ScriptError{"usage: key down|up|press NAME"};
    const std::optional<std::string> known = knownKeyName(a[1].text);
    if (!known) throw ScriptError{"no key named \"" + a[1].text + "\""};
    auto [input, ui] = modules(c.host);
    // The queued event carries the window's spelling, so Space in a script arrives as space.
    const std::string& name = *known;
    if (a[0].text == "down") {
        input.push({RawInput::Kind::KeyDown, 0, {}, name, 0.0f});
    } else if (a[0].text == "up") {
        input.push({RawInput::Kind::KeyUp, 0, {}, name, 0.0f});
    } else if (a[0].text == "press") {
        input.push({RawInput::Kind::KeyDown, 0, {}, name, 0.0f});
        c.runFrames(1);
        // No frame follows the release here: it waits in the queue until the script next runs one.
        input.push({RawInput::Kind::KeyUp, 0, {}, name, 0.0f});
    } else {
        throw ScriptError{"usage: key down|up|press NAME"};
    }
}

void pad(ScenarioRunner::Context& c, const ScenarioRunner::Args& a) {
    static const char* kUsage = "usage: pad button NAME down|up, or pad axis NAME VALUE";
    if (a.size() != 3) throw ScriptError{kUsage};
    auto [input, ui] = modules(c.host);
    const std::string& name = a[1].text;
    if (a[0].text == "button") {
        if (!padButtonNamed(name)) throw ScriptError{"no gamepad button named \"" + name + "\""};
        if (a[2].text != "down" && a[2].text != "up") throw ScriptError{kUsage};
        auto kind = a[2].text == "down" ? RawInput::Kind::PadButtonDown : RawInput::Kind::PadButtonUp;
        input.push({kind, 0, {}, name, 0.0f});
    } else if (a[0].text == "axis") {
        auto axis = padAxisNamed(name);
        if (!axis) throw ScriptError{"no gamepad axis named \"" + name + "\""};
        // The lower limit depends on the axis: -0.5 is accepted for leftx but refused for
        // lefttrigger.
        float value = float(numberArg(a[2], padAxisMin(*axis), 1, "VALUE"));
        input.push({RawInput::Kind::PadAxis, 0, {}, name, value});
    } else {
        throw ScriptError{kUsage};
    }
}

}  // namespace

void addUiCommands(ScenarioRunner& runner) {
    runner.addCommand("click", click);
    runner.addCommand("touch", touch);
    runner.addCommand("key", key);
    runner.addCommand("pad", pad);
}

}  // namespace platform
