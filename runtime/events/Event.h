#pragma once
// A plain event: a type string, a bubbling flag, and the dispatch state the dispatcher fills in.
// Any string is a legal type, the empty string included; types are compared exactly (case matters).
#include <string>

namespace rt {

class EventDispatcher;

class Event {
public:
    // Event types of the runtime.
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* INIT = "init";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* RESIZE = "resize";

    enum class Phase { None, AtTarget, Bubbling };

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    // The object the event was dispatched on, and the one whose listeners run now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    Phase eventPhase() const { return phase_; }

    // Listeners of later objects on the bubbling path do not run; the current object's still do.
    void stopPropagation() { propagationStopped_ = true; }
    // No further listener runs, not even the current object's.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    void preventDefault() { if (cancelable_) defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    bool propagationStopped() const { return propagationStopped_; }
    bool immediatePropagationStopped() const { return immediateStopped_; }

private:
    friend class EventDispatcher;
    friend class DisplayObject;
    std::string type_;
    bool bubbles_;
    bool cancelable_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    Phase phase_ = Phase::None;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
    bool defaultPrevented_ = false;
};

}  // namespace rt
