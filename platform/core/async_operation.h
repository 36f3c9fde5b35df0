#pragma once

namespace mw {

// The progress of an asynchronous scene load; done once the new scene is active.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.9f; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    bool done_ = false;
};

}  // namespace mw
