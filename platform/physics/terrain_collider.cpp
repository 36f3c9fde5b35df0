/*
 * Turns the 0..1 heights of TerrainData into a Bullet height field in metres and looks up texture
 * layers by world position. CreateShape and ShapeOrigin both take their bounds from HeightRange,
 * and must keep doing so, or the surface would sit off its true height.
 */
#include "platform/physics/terrain_collider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/terrain_data.h"

namespace mw {

MW_REGISTER_TYPE(TerrainCollider);

namespace {
// A height field that owns its heights in metres.
struct OwnedHeights {
    std::vector<float> metres;
};
// Bullet keeps the raw pointer to the samples, so OwnedHeights must remain the first base: it is
// built before the height field and destroyed after it.
class HeightFieldShape : private OwnedHeights, public btHeightfieldTerrainShape {
public:
    HeightFieldShape(int resolution, std::vector<float> heights, float low, float high)
        : OwnedHeights{std::move(heights)},
          btHeightfieldTerrainShape(resolution, resolution, metres.data(), 1.0f, low, high, 1, PHY_FLOAT, false) {}
};

// Needs at least one height, as the iterators are dereferenced; callers check first. Heights from
// 0.2 to 0.7 with size.y 10 give 2 and 7.
std::pair<float, float> HeightRange(const TerrainData& data) {
    auto [lo, hi] = std::minmax_element(data.heights.begin(), data.heights.end());
    return {*lo * data.size.y, *hi * data.size.y};
}
}  // namespace

void TerrainCollider::AddShapeParameters(ShapeKey& key) const {
    // The leading 0 or 1 tells a collider without terrain from one with it.
    if (!terrainData) return key.Add({0});
    key.Add({1, static_cast<float>(terrainData->heightmapResolution), terrainData->size.x, terrainData->size.y,
             terrainData->size.z, static_cast<float>(terrainData->heights.size())});
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(Vector3 lossyScale) const {
    // Below two samples a side there is no cell, and one sample would make the spacing divide by
    // zero.
    if (!terrainData || terrainData->heightmapResolution < 2 || !terrainData->Validate().empty()) {
        if (terrainData) Log::Error(Log::Cat("TerrainCollider on '", gameObject()->name(), "': ", terrainData->Validate()));
        return std::make_unique<btEmptyShape>();
    }
    const TerrainData& data = *terrainData;
    std::vector<float> metres;
    metres.reserve(data.heights.size());
    for (float h : data.heights) metres.push_back(h * data.size.y);
    auto [low, high] = HeightRange(data);
    auto shape = std::make_unique<HeightFieldShape>(data.heightmapResolution, std::move(metres), low, high);
    float cells = static_cast<float>(data.heightmapResolution - 1);
    // Samples are one unit apart in Bullet, so x and z stretch to the cell size: 5 samples over
    // 100 m make 4 cells of 25 m. Heights are already metres and take only the object's scale.
    shape->setLocalScaling(btVector3(data.size.x / cells * lossyScale.x, lossyScale.y, data.size.z / cells * lossyScale.z));
    return shape;
}

// Bullet centres a height field on its bounds; the terrain's origin is its corner at height 0.
Vector3 TerrainCollider::ShapeOrigin(Vector3 lossyScale) const {
    if (!terrainData || terrainData->heights.empty()) return Vector3();
    auto [low, high] = HeightRange(*terrainData);
    // For size (100, 10, 100), heights from 2 to 7 and scale 1, this is (50, 4.5, 50).
    return Vector3::Scale(Vector3(terrainData->size.x * 0.5f, (low + high) * 0.5f, terrainData->size.z * 0.5f), lossyScale);
}

Vector3 TerrainCollider::LocalOf(Vector3 worldPosition) const { return transform()->InverseTransformPoint(worldPosition); }

std::vector<float> TerrainCollider::GetLayerWeights(Vector3 worldPosition) const {
    if (!terrainData) return {};
    Vector3 local = LocalOf(worldPosition);
    // Only x and z choose the cell, so the point may lie above or below the surface.
    return terrainData->GetWeights(local.x, local.z);
}

int TerrainCollider::GetDominantLayer(Vector3 worldPosition) const {
    if (!terrainData) return -1;
    Vector3 local = LocalOf(worldPosition);
    return terrainData->GetDominantLayer(local.x, local.z);
}

}  // namespace mw
