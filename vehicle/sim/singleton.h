#pragma once
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/serializer.h"

namespace mw {

// Base of a scene-wide component with one registered instance: a later duplicate removes itself
// at creation; the registered one then runs AwakeSingleton.
template <class T>
class Singleton : public Component {
public:
    // Objects end with their scene in this engine, so the flag only warns when set.
    bool dontDestroyOnLoad = false;

    // The registered instance, or null when there is none or it is being destroyed.
    static T* Instance() {
        T* instance = _Instance.get();
        if (!instance || instance->isDestroying() || instance->gameObject()->isDestroying()) return nullptr;
        return instance;
    }

    void Awake() override {
        T* registered = Instance();
        if (registered && registered != this) {
            Object::Destroy(this);
            return;
        }
        _Instance = static_cast<T*>(this);
        if (dontDestroyOnLoad)
            Log::Warning(Log::Cat("[", gameObject()->name(), "] dontDestroyOnLoad: objects end with their scene"));
        AwakeSingleton();
    }

    template <class R>
    static void Reflect(R& r) {
        r.Field("dontDestroyOnLoad", &Singleton::dontDestroyOnLoad);
    }

protected:
    virtual void AwakeSingleton() {}

private:
    static inline Ref<T> _Instance;
};

}  // namespace mw
