#include "runtime/events/EventDispatcher.h"

#include <algorithm>

namespace rt {
namespace {

std::uint64_t nextSerial = 1;
EventDispatcher::ListenerId nextListenerId = 1;
std::uint64_t broadcasts = 0;

// Objects with enterFrame listeners, in the order they first got one. Each knows its place in the
// list and clears it when it is destroyed, so the broadcast needs no lookups. Never destroyed:
// dispatchers held by other statics are destroyed at exit, after this would be.
struct FrameRegistry {
    std::vector<EventDispatcher*> order;
};
FrameRegistry& frameRegistry() {
    static FrameRegistry* r = new FrameRegistry;
    return *r;
}

}  // namespace

EventDispatcher::EventDispatcher() : serial_(nextSerial++) {}

EventDispatcher::~EventDispatcher() {
    if (registeredForFrames_) frameRegistry().order[frameSlot_] = nullptr;
}

EventDispatcher::ListenerId EventDispatcher::add(const std::string& type, Handler handler, Key key,
                                                 std::weak_ptr<EventDispatcher> keepAlive) {
    auto l = std::make_shared<Listener>();
    l->id = nextListenerId++;
    l->type = type;
    l->handler = std::move(handler);
    l->key = key;
    l->holdsWeak = !keepAlive.expired();
    l->keepAlive = std::move(keepAlive);
    l->addedAtBroadcast = broadcasts;
    listeners_.push_back(l);
    if (type == Event::ENTER_FRAME && !registeredForFrames_) {
        registeredForFrames_ = true;
        auto& reg = frameRegistry();
        frameSlot_ = reg.order.size();
        reg.order.push_back(this);
    }
    return l->id;
}

EventDispatcher::ListenerId EventDispatcher::addEventListener(const std::string& type, Handler handler) {
    return add(type, std::move(handler), Key{}, {});
}

EventDispatcher::ListenerId EventDispatcher::findKey(const std::string& type, const Key& key) const {
    for (auto& l : listeners_)
        if (!l->removed && l->type == type && l->key == key) return l->id;
    return 0;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    for (auto& l : listeners_)
        if (l->id == id && l->type == type) l->removed = true;
    compact();
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    for (auto& l : listeners_)
        if (l->type == type) l->removed = true;
    compact();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) l->removed = true;
    compact();
}

bool EventDispatcher::hasEventListener(const std::string& type) const { return listenerCount(type) > 0; }

std::size_t EventDispatcher::listenerCount(const std::string& type) const {
    std::size_t n = 0;
    for (auto& l : listeners_)
        if (!l->removed && l->type == type) ++n;
    return n;
}

void EventDispatcher::compact() {
    if (dispatchDepth_ > 0) return;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](auto& l) { return l->removed; }),
                     listeners_.end());
}

void EventDispatcher::runListeners(Event& event, bool enterFrameBroadcast) {
    // The listeners of the type as they are now: a listener added by a handler waits for the next
    // dispatch. Plain pointers are enough: while a dispatch runs, removals only mark listeners and
    // none leaves the list (compact() waits for the outermost dispatch). Most objects have a single
    // listener of a type, held without making a list.
    Listener* first = nullptr;
    std::vector<Listener*> more;
    for (auto& l : listeners_) {
        if (l->removed || l->type != event.type()) continue;
        if (!first) {
            first = l.get();
        } else {
            if (more.empty()) more.push_back(first);
            more.push_back(l.get());
        }
    }
    if (!first) return;
    // Keep this object alive while its own listeners run: a handler may drop the last reference to it.
    std::shared_ptr<EventDispatcher> self = weak_from_this().lock();
    // Runs one listener; false when the event was stopped for the rest.
    auto run = [&](Listener* l) {
        if (l->removed) return true;
        if (enterFrameBroadcast && l->addedAtBroadcast >= broadcasts) return true;
        std::shared_ptr<EventDispatcher> owner;
        if (l->holdsWeak) {
            owner = l->keepAlive.lock();
            if (!owner) {
                l->removed = true;
                return true;
            }
        }
        event.currentTarget_ = this;
        l->handler(event);
        return !event.immediateStopped_;
    };
    ++dispatchDepth_;
    if (more.empty()) {
        run(first);
    } else {
        for (Listener* l : more)
            if (!run(l)) break;
    }
    --dispatchDepth_;
    compact();
}

void EventDispatcher::invokeListeners(Event& event) { runListeners(event, false); }

bool EventDispatcher::dispatchEvent(Event& event) {
    // A listener may forward the event it is handling; the outer dispatch resumes with its own state.
    EventDispatcher* outerTarget = event.target_;
    EventDispatcher* outerCurrent = event.currentTarget_;
    Event::Phase outerPhase = event.phase_;
    if (outerPhase == Event::Phase::None) event.propagationStopped_ = event.immediateStopped_ = false;
    event.target_ = this;
    event.phase_ = Event::Phase::AtTarget;
    invokeListeners(event);
    if (outerPhase != Event::Phase::None) {
        event.target_ = outerTarget;
        event.currentTarget_ = outerCurrent;
        event.phase_ = outerPhase;
    } else {
        event.phase_ = Event::Phase::None;
        event.currentTarget_ = nullptr;
    }
    return !event.isDefaultPrevented();
}

void EventDispatcher::broadcastEnterFrame() {
    ++broadcasts;
    auto& reg = frameRegistry();
    // Objects that lost all their frame listeners, or were destroyed, leave the list here, in
    // place: objects registered during this broadcast are appended behind the ones there were.
    const std::size_t count = reg.order.size();
    std::size_t kept = 0;
    auto keep = [&](EventDispatcher* d) {
        d->frameSlot_ = kept;
        reg.order[kept++] = d;
    };
    for (std::size_t i = 0; i < count; ++i) {
        EventDispatcher* d = reg.order[i];
        if (!d) continue;
        {
            std::shared_ptr<EventDispatcher> hold = d->weak_from_this().lock();
            Event e(Event::ENTER_FRAME);
            e.target_ = d;
            e.phase_ = Event::Phase::AtTarget;
            d->runListeners(e, true);
        }
        // Not held by a shared_ptr, d may have been destroyed by its own listener: then its
        // destructor has cleared its place.
        d = reg.order[i];
        if (!d) continue;
        if (d->hasEventListener(Event::ENTER_FRAME)) {
            keep(d);
        } else {
            d->registeredForFrames_ = false;
            reg.order[i] = nullptr;
        }
    }
    for (std::size_t i = count; i < reg.order.size(); ++i)
        if (EventDispatcher* d = reg.order[i]) keep(d);
    reg.order.resize(kept);
}

std::uint64_t EventDispatcher::frameCount() { return broadcasts; }

}  // namespace rt
