#pragma once
// Synchronous, string-typed events.
//
// - Listeners of one object run in the order they were added.
// - A listener removed during a dispatch never runs again, not even later in the same dispatch.
// - A listener added during a dispatch does not run in that dispatch.
// - "enterFrame" listeners are broadcast once per frame to every object that has them, whether it is
//   on the display list or not, in the order in which the objects first got such a listener.
//   A listener added while a frame is being broadcast first runs on the next frame.
// - Member-function listeners of objects that are themselves dispatchers owned by shared_ptr are held
//   weakly: once the object is gone its listener is skipped, and the object is kept alive while it runs.
// - Adding the same member-function listener twice for one type is a no-op.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/events/Event.h"

namespace rt {

class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Handler = std::function<void(Event&)>;
    using ListenerId = std::uint64_t;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Adds a function listener; the id removes it.
    ListenerId addEventListener(const std::string& type, Handler handler);

    // Adds a member-function listener: object->method(event). The event is passed as E (a subclass of Event);
    // an event of another class is not passed to it.
    template <class T, class E>
    ListenerId addEventListener(const std::string& type, T* object, void (T::*method)(E&)) {
        Key key = makeKey(object, method);
        if (ListenerId existing = findKey(type, key)) return existing;
        std::weak_ptr<EventDispatcher> keepAlive;
        if constexpr (std::is_base_of_v<EventDispatcher, T>) keepAlive = static_cast<EventDispatcher*>(object)->weak_from_this();
        Handler h = [object, method](Event& e) {
            if constexpr (std::is_same_v<E, Event>) {
                (object->*method)(e);
            } else if (auto* ev = dynamic_cast<E*>(&e)) {
                (object->*method)(*ev);
            }
        };
        return add(type, std::move(h), key, std::move(keepAlive));
    }
    template <class T, class E>
    void removeEventListener(const std::string& type, T* object, void (T::*method)(E&)) {
        if (ListenerId id = findKey(type, makeKey(object, method))) removeEventListener(type, id);
    }
    template <class T, class E>
    bool hasEventListener(const std::string& type, T* object, void (T::*method)(E&)) const {
        return findKey(type, makeKey(object, method)) != 0;
    }

    void removeEventListener(const std::string& type, ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;
    std::size_t listenerCount(const std::string& type) const;

    // Dispatches the event with this object as its target. Plain dispatchers deliver it to their own
    // listeners only; display objects also pass bubbling events up through their ancestors.
    // Returns false when a listener called preventDefault().
    virtual bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    // Runs one "enterFrame" broadcast (the frame loop calls this once per frame).
    static void broadcastEnterFrame();
    // Number of broadcasts so far.
    static std::uint64_t frameCount();

    // A number unique to this object for the life of the process.
    std::uint64_t serial() const { return serial_; }

protected:
    // Runs this object's listeners for the event's type with currentTarget = this.
    void invokeListeners(Event& event);

private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool valid = false;
        bool operator==(const Key& o) const { return valid && o.valid && object == o.object && method == o.method; }
    };
    struct Listener {
        ListenerId id;
        std::string type;
        Handler handler;
        Key key;
        std::weak_ptr<EventDispatcher> keepAlive;
        bool holdsWeak;
        std::uint64_t addedAtBroadcast;
        bool removed = false;
    };

    template <class T, class M>
    static Key makeKey(T* object, M method) {
        Key k;
        k.object = object;
        static_assert(sizeof(M) <= sizeof(k.method), "member pointer too large");
        std::memcpy(k.method.data(), &method, sizeof(M));
        k.valid = true;
        return k;
    }
    ListenerId findKey(const std::string& type, const Key& key) const;
    ListenerId add(const std::string& type, Handler handler, Key key, std::weak_ptr<EventDispatcher> keepAlive);
    void compact();
    void runListeners(Event& event, bool enterFrameBroadcast);

    std::vector<std::shared_ptr<Listener>> listeners_;
    int dispatchDepth_ = 0;
    bool registeredForFrames_ = false;
    std::size_t frameSlot_ = 0;  // its place in the frame broadcast's list while registered
    std::uint64_t serial_;
};

}  // namespace rt
