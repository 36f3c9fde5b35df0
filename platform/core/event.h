#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace mw {

// A multicast callback. It fires over the listeners it had when it began: one added while it fires
// is first called by the next firing, one removed meanwhile is not called any more (and dropped
// once no firing goes on), and a listener whose owner is being destroyed is skipped (and dropped
// once the owner is gone).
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
    int count() const {
        return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; }));
    }
    bool empty() const {
        return std::none_of(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; });
    }

    // Entries are only marked while it fires, so the indices hold and a running listener stays alive.
    void Invoke(Args... args) {
        {
            Firing firing{firingDepth_};
            for (size_t i = 0, n = entries_.size(); i < n; ++i) {
                Entry& e = *entries_[i];
                if (!e.removed && e.MayBeCalled()) e.listener(args...);
            }
        }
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
    struct Firing {
        int& depth;
        explicit Firing(int& firingDepth) : depth(firingDepth) { ++depth; }
        ~Firing() { --depth; }
    };
    template <class Match>
    void RemoveWhere(Match match) {
        for (const auto& e : entries_)
            if (match(*e)) e->removed = true;
        if (firingDepth_ == 0) std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    Id nextId_ = 1;
    int firingDepth_ = 0;
};

}  // namespace mw
