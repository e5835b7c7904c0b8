/*
 * Turns panel descriptions into scene objects and connects them to a controller. A row becomes a
 * modal whose card is filled from the ribbon down to the buttons. Button operations are wired
 * directly, while object fields are found by name in the class registry, so the controller's class
 * must be registered with those fields before its panels are built.
 */
#include "scenes/kit/panel_rows.h"

#include "platform/core/class_registry.h"

namespace kit {

using namespace platform;

namespace {

/// Points the controller's object field `field` at `object`, through the registry.
void bind(Behaviour& controller, const std::string& field, GameObject& object) {
    // typeid on the reference gives the controller's run-time class, so fields registered for a
    // derived class are found although the parameter is a Behaviour.
    const ClassInfo* info = ClassRegistry::global().find(std::type_index(typeid(controller)));
    const FieldInfo* f = info ? info->field(field) : nullptr;
    if (!f || !f->setObject) {
        object.engine().buildError("cannot bind \"" + object.name() + "\": " +
                                   (info ? info->name : ClassRegistry::typeName(typeid(controller))) +
                                   " has no registered object field named " + field);
        return;
    }
    f->setObject(controller, &object);
}

void makeButton(GameObject& card, Behaviour& controller, const PanelButton& spec) {
    Button& b = spec.label.empty() ? iconButton(card, spec.name, spec.icon, spec.style, spec.at)
                                   : pill(card, spec.name, spec.label, spec.icon, spec.style, spec.at);
    for (const Call& c : spec.calls) wire(b, controller, c.op, c.arg);
    if (spec.also) spec.also(b);
    if (spec.closes) {
        // Closing switches off the direct parent of the object holding the button, which for a
        // card is the modal's root. The handle is checked at the tap because the panel may be gone
        // by then.
        Handle<GameObject> panel = card.parent();
        b.addListener([panel] {
            if (GameObject* o = panel.get()) o->setActive(false);
        });
    }
    if (!spec.field.empty()) bind(controller, spec.field, b.gameObject());
}

}  // namespace

GameObject& panelFromRow(GameObject& canvas, Behaviour& controller, const PanelRow& row) {
    GameObject& root = modal(canvas, row.name, row.card);
    GameObject& card = cardOf(root);
    ribbon(card, row.title, row.colour);
    if (row.hero == Hero::Badge) badge(card, "Badge", row.badge, row.colour, row.heroAt);
    if (row.hero == Hero::Stars) stars(card, "Stars", row.heroAt);
    if (!row.blurb.empty()) {
        auto& t = label(card, "Blurb", row.blurb, {{0.5f, 0}, {row.blurbWidth, 110}, {0, row.blurbTop}}, size::body,
                        {1, 1, 1, 0.92f}, false);
        t.wrap = true;
    }
    if (row.content) row.content(card);
    buttonsFromRow(card, controller, row.buttons);
    root.setActive(false);
    // A panel must have a field of its own name, unlike a button, where an empty field name skips
    // the binding.
    bind(controller, row.name, root);
    return root;
}

void buttonsFromRow(GameObject& parent, Behaviour& controller, const std::vector<PanelButton>& buttons) {
    for (const PanelButton& spec : buttons) makeButton(parent, controller, spec);
}

void panelsFromRows(GameObject& canvas, Behaviour& controller, const std::vector<PanelRow>& rows) {
    for (const PanelRow& row : rows) panelFromRow(canvas, controller, row);
}

}  // namespace kit
