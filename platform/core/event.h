#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace mw {

// A multicast callback. It fires over a snapshot of its listeners: one added while it fires is
// first called by the next firing, one removed meanwhile is not called any more, and a listener
// whose owner is being destroyed is skipped (and dropped once the owner is gone).
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    // owner: the object whose destruction ends the subscription (may be null).
    Id Add(Listener listener, const Object* owner = nullptr) {
        Id id = nextId_++;
        entries_.push_back(std::make_shared<Entry>(
            Entry{id, std::move(listener), owner ? owner->aliveToken() : nullptr, owner}));
        return id;
    }
    void Remove(Id id) {
        RemoveWhere([id](const Entry& e) { return e.id == id; });
    }
    // Removes every listener of the owner.
    void RemoveAll(const Object* owner) {
        RemoveWhere([owner](const Entry& e) { return e.owner == owner; });
    }
    void Clear() {
        RemoveWhere([](const Entry&) { return true; });
    }
    int count() const { return static_cast<int>(entries_.size()); }
    bool empty() const { return entries_.empty(); }

    void Invoke(Args... args) {
        std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& e : snapshot)
            if (!e->removed && e->MayBeCalled()) e->listener(args...);
        RemoveWhere([](const Entry& e) { return e.ownerGone(); });
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        Id id;
        Listener listener;
        std::shared_ptr<bool> alive;  // the owner's; null without an owner
        const Object* owner;
        bool removed = false;
        bool ownerGone() const { return owner && !*alive; }
        bool MayBeCalled() const { return !owner || (*alive && owner->MayBeCalled(CallKind::Owned)); }
    };
    template <class Match>
    void RemoveWhere(Match match) {
        std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
            if (!match(*e)) return false;
            e->removed = true;
            return true;
        });
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    Id nextId_ = 1;
};

}  // namespace mw
