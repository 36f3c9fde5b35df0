#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace mw {

// A multicast callback. Listeners may add or remove listeners while it fires (it fires over a
// snapshot), and a listener whose owner object is gone is skipped and dropped.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    // owner: the object whose destruction ends the subscription (may be null).
    Id Add(Listener listener, const Object* owner = nullptr) {
        Id id = nextId_++;
        entries_.push_back({id, std::move(listener), owner ? owner->aliveToken() : nullptr, owner != nullptr, owner});
        return id;
    }
    void Remove(Id id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes every listener of the owner.
    void RemoveAll(const Object* owner) {
        std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() { entries_.clear(); }
    int count() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }

    void Invoke(Args... args) {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (e.owned && !(e.alive && *e.alive)) continue;
            e.listener(args...);
        }
        std::erase_if(entries_, [](const Entry& e) { return e.owned && !(e.alive && *e.alive); });
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Id id;
        Listener listener;
        std::shared_ptr<bool> alive;
        bool owned;
        const Object* owner;
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace mw
