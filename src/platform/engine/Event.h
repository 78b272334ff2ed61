#pragma once
// Event<Args...>: handlers run in subscription order; subscribing the same owner again first
// removes its earlier subscription; raising with no handler does nothing. A handler whose owner
// carries a life token is skipped (and dropped) once the owner is destroyed. Handlers added while
// the event is being raised run from the next raise on; removed ones never run again.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    void subscribe(const void* owner, Handler handler, std::shared_ptr<const Life> life = nullptr) {
        unsubscribe(owner);
        entries_.push_back({owner, std::move(handler), std::move(life), false});
    }
    // For owners that know their own liveness (components, scene objects).
    template <class Owner>
    void subscribeOwned(Owner& owner, Handler handler) {
        subscribe(&owner, std::move(handler), owner.life());
    }
    void unsubscribe(const void* owner) {
        for (Entry& e : entries_) {
            if (e.owner == owner) e.removed = true;
        }
        sweep();
    }
    bool subscribed(const void* owner) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.owner == owner && !e.removed; });
    }
    int handlerCount() const {
        return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                              [](const Entry& e) { return live(e); }));
    }
    bool empty() const { return handlerCount() == 0; }

    void raise(Args... args) {
        ++raising_;
        struct Done {
            Event* self;
            ~Done() {
                --self->raising_;
                self->sweep();
            }
        } done{this};
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!live(entries_[i])) continue;
            Handler handler = entries_[i].handler;  // the entry may move while it runs
            handler(args...);
        }
    }
    void clear() {
        for (Entry& e : entries_)
            e.removed = true;
        sweep();
    }

  private:
    struct Entry {
        const void* owner;
        Handler handler;
        std::shared_ptr<const Life> life;
        bool removed;
    };
    static bool live(const Entry& e) { return !e.removed && (!e.life || e.life->alive); }
    void sweep() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !live(e); });
    }

    std::vector<Entry> entries_;
    int raising_ = 0;
};

}  // namespace engine
