#pragma once
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/event.h"
#include "platform/core/serializer.h"
#include "platform/math/layer_mask.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"
#include "vehicle/camera/camera_preset.h"
#include "vehicle/input/car_controller_input.h"
#include "vehicle/input/initialize_player.h"

namespace mw {

// The camera rig that follows the player's vehicle: the pivot (this object) sits on the vehicle,
// a yaw node below it, a pitch node below that, and the camera holder at the preset's offset.
// Cycles through its presets on the input's view change with a soft move, keeps the camera in
// front of obstacles, sways it with acceleration, shakes it at speed and widens the view with boost.
class CameraController : public InitializePlayer {
    MW_TYPE(CameraController)
public:
    Ref<CarControllerInput> UserControl;
    std::vector<CameraPreset> CameraPresets;
    Ref<Transform> HorizontalRotation;
    Ref<Transform> VerticalRotation;
    Ref<Transform> CameraParentTransform;
    Ref<Camera> MainCamera;
    float ChangeCameraSpeed = 5.0f;     // fraction per second
    float DellayAfterMouseMove = 5.0f;  // s
    LayerMask ObstacleMask;
    float DistanceToObstacle = 0.1f;  // m
    Vector2 CameraRectSize{1.0f, 0.5f};  // split screen only, never active
    Vector2 CameraRectPosP1{0.0f, 0.5f};
    Vector2 CameraRectPosP2{0.0f, 0.0f};

    int ActivePresetIndex = -1;
    int CurrentFrame = -1;  // frame of the cached target point
    Vector3 _TargetPoint;
    float TimerAfterMouseMove = 0.0f;  // s
    float TargetHorizontalRotation = 0.0f;
    float TargetVerticalRotation = 0.0f;
    float LimitedHorizontalRotation = 0.0f;
    float CarSpeedDelta = 0.0f;
    float PrevCarSpeed = 0.0f;
    int PlayerIndex = 0;
    float PreInitializedFOV = 60.0f;
    Vector3 LocalCameraPos;
    Vector3 CurrentShakeCameraPos;
    Vector3 TargetShakeCameraPos;
    float RayDistance = 0.0f;  // m
    RaycastHit Hit;
    std::vector<RaycastHit> Hits;  // the nearest hits of the last obstacle cast, at most 4
    bool ManualRotation = false;

    CameraController() { Hits.reserve(kMaxObstacleHits); }

    CameraPreset* ActivePreset() const { return activePreset_; }
    void SetActivePreset(CameraPreset* preset) { activePreset_ = preset; }
    Vector3 TargetPoint();
    bool СameraWasRotatedManually() const { return TimerAfterMouseMove > 0.0f; }
    bool SoftMoveRunning() const { return static_cast<bool>(softMove_); }

    bool Initialize(VehicleController* vehicle) override;
    void Uninitialize() override;
    void SetNextCamera();
    void SoftMoveCamera() { SoftMoveCamera(true); }
    void SoftMoveCamera(bool needCheckObstacles);
    void UpdateActiveCamera(bool fastCameraRotation);
    bool CheckObstacles();
    void ApplyGForce();
    void UpdateEffects();
    void OnResetCar();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        InitializePlayer::Reflect(r);
        r.Field("UserControl", &CameraController::UserControl)
            .Field("CameraPresets", &CameraController::CameraPresets)
            .Field("HorizontalRotation", &CameraController::HorizontalRotation)
            .Field("VerticalRotation", &CameraController::VerticalRotation)
            .Field("CameraParentTransform", &CameraController::CameraParentTransform)
            .Field("MainCamera", &CameraController::MainCamera)
            .Field("ChangeCameraSpeed", &CameraController::ChangeCameraSpeed)
            .Field("DellayAfterMouseMove", &CameraController::DellayAfterMouseMove)
            .Field("ObstacleMask", &CameraController::ObstacleMask)
            .Field("DistanceToObstacle", &CameraController::DistanceToObstacle)
            .Field("CameraRectSize", &CameraController::CameraRectSize)
            .Field("CameraRectPosP1", &CameraController::CameraRectPosP1)
            .Field("CameraRectPosP2", &CameraController::CameraRectPosP2)
            .Method("SetNextCamera", &CameraController::SetNextCamera);
    }

private:
    static constexpr int kMaxObstacleHits = 4;

    Coroutine DoSoftMoveCamera(bool needCheckObstacles);
    void UpdateLookTargets();
    void AutomaticLook(float horizontalSpeedSqr);
    Quaternion PivotGoal() const;
    Vector3 GroundUp() const;
    void TurnYawAndPitch();
    void PlacePivot(float speedShare);
    void ChangeFieldOfView(float speedShare);
    float VehicleSize() const;
    bool FirstPersonPointRightOfCentre() const;
    void FindMainCamera();
    void SubscribeToCar();
    void UnsubscribeFromCar();

    CameraPreset* activePreset_ = nullptr;
    CoroutineHandle softMove_;
    Event<>::Id viewChangeId_ = 0;
    Event<>::Id resetId_ = 0;
    Event<>::Id trailerId_ = 0;
    Ref<VehicleController> subscribedVehicle_;
};

}  // namespace mw
