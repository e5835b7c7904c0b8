/*
 * Lets a behaviour start, stop and time its own work, with the engine doing the running. Sequences
 * and scheduled calls are shared records listed in sequences_ and scheduled_; cancelling a
 * scheduled call sets a flag on its record as well as dropping it from the list. Scheduling by
 * name alone first finds the operation in the class registry, then takes the same path as
 * scheduling a function.
 */
#include "behaviour.h"

#include <algorithm>

#include "class_registry.h"
#include "engine.h"

namespace platform {

Behaviour::~Behaviour() {
    // Frames of sequences still suspended are freed here (normally they were cancelled already).
    for (auto& s : sequences_)
        if (s->handle_) {
            s->handle_.destroy();
            // The record is shared, so clearing the handle keeps any other holder from reaching
            // the destroyed frame.
            s->handle_ = {};
        }
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    engine().onEnabledChanged(*this);
}

const std::string& Behaviour::className() const {
    static const std::string unknown;
    // Looked up once and cached, a miss included: a class registered after the first call still
    // reads as "" here. The pointer stays good because the registry keeps each ClassInfo at a
    // fixed address.
    if (!className_) {
        const ClassInfo* info = ClassRegistry::global().find(std::type_index(typeid(*this)));
        className_ = info ? &info->name : &unknown;
    }
    return *className_;
}

SequenceRef Behaviour::startSequence(Routine routine) { return engine().startSequence(*this, std::move(routine)); }

void Behaviour::stopSequence(const SequenceRef& sequence) {
    if (sequence.valid() && sequence.record()->owner() == this) engine().cancelSequence(*sequence.record());
}

void Behaviour::stopAllSequences() {
    // Iterates a copy, so cancelling may change sequences_ without breaking the loop.
    auto all = sequences_;
    for (auto& s : all) engine().cancelSequence(*s);
}

void Behaviour::addScheduled(std::shared_ptr<ScheduledCall> call) {
    std::erase_if(scheduled_, [](const auto& c) { return c->cancelled; });
    scheduled_.push_back(std::move(call));
}

void Behaviour::schedule(const std::string& name, double delay, std::function<void()> fn) {
    auto call = std::make_shared<ScheduledCall>();
    call->name = name;
    call->owner = this;
    call->fn = std::move(fn);
    engine().addScheduled(*this, std::move(call), delay);
}

void Behaviour::scheduleRepeating(const std::string& name, double delay, double interval, std::function<void()> fn) {
    if (interval <= 0.0) {
        engine().log().error("a repeating call needs an interval above 0: " + name);
        return;
    }
    auto call = std::make_shared<ScheduledCall>();
    call->name = name;
    call->owner = this;
    call->fn = std::move(fn);
    call->interval = interval;
    engine().addScheduled(*this, std::move(call), delay);
}

namespace {
// Gives an empty function when the class is unregistered, the name is unknown or the operation
// takes an argument. The result holds a reference to `b`, so it must not be called once `b` is
// gone.
std::function<void()> registeredOp(Behaviour& b, const std::string& name) {
    const ClassInfo* info = ClassRegistry::global().find(std::type_index(typeid(b)));
    const OpInfo* op = info ? info->op(name) : nullptr;
    if (!op || op->arg != ArgKind::None) return nullptr;
    return [&b, op] { op->call(b, OpArg{}); };
}
}  // namespace

void Behaviour::schedule(const std::string& name, double delay) {
    auto fn = registeredOp(*this, name);
    if (!fn) {
        engine().log().error("no operation without arguments named " + name + " to schedule");
        return;
    }
    schedule(name, delay, std::move(fn));
}

void Behaviour::scheduleRepeating(const std::string& name, double delay, double interval) {
    auto fn = registeredOp(*this, name);
    if (!fn) {
        engine().log().error("no operation without arguments named " + name + " to schedule");
        return;
    }
    scheduleRepeating(name, delay, interval, std::move(fn));
}

void Behaviour::cancelScheduled(const std::string& name) {
    // Flags every match, duplicates included; erasing alone would leave the record handed to the
    // engine unmarked.
    for (auto& c : scheduled_)
        if (c->name == name) c->cancelled = true;
    std::erase_if(scheduled_, [](const auto& c) { return c->cancelled; });
}

void Behaviour::cancelAllScheduled() {
    for (auto& c : scheduled_) c->cancelled = true;
    scheduled_.clear();
}

bool Behaviour::isScheduled(const std::string& name) const {
    return std::any_of(scheduled_.begin(), scheduled_.end(),
                       [&](const auto& c) { return !c->cancelled && c->name == name; });
}

}  // namespace platform
