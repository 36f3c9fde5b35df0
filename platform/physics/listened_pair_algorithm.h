#pragma once
#include <btBulletDynamicsCommon.h>

namespace mw {

// A trigger pair's contact algorithm that works the contacts out only while a component on either
// side has trigger callbacks of its own (enabled or not). Unheard, the pair keeps Bullet's
// algorithm and manifold, made and freed at the same steps as before (so the order of the manifolds,
// and with it the solver's, stays the same), but the manifold stays empty: the pair reports nothing
// and starts again as new once a side can hear it.
class ListenedPairAlgorithm : public btCollisionAlgorithm {
public:
    ListenedPairAlgorithm(const btCollisionAlgorithmConstructionInfo& info, btCollisionAlgorithm* inner);
    ~ListenedPairAlgorithm() override;

    // The pairs worth wrapping: two convex shapes, one of them without contact response, with no
    // manifold shared with other pairs.
    static bool Wraps(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btPersistentManifold* shared);
    static bool Heard(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b);

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject* a, btCollisionObject* b, const btDispatcherInfo& info,
                                   btManifoldResult* result) override {
        return inner_->calculateTimeOfImpact(a, b, info, result);
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override { inner_->getAllContactManifolds(manifolds); }

private:
    void ClearManifolds();

    btCollisionAlgorithm* inner_;
    btManifoldArray manifolds_;
    bool processed_ = false;  // the first call makes the manifold, heard or not
};

}  // namespace mw
