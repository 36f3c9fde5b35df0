#pragma once
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/event.h"
#include "platform/core/serializer.h"
#include "platform/math/animation_curve.h"
#include "platform/math/layer_mask.h"
#include "vehicle/damage/damageable_object.h"
#include "vehicle/sim/i_car_control.h"
#include "vehicle/sim/vehicle_controller.h"

namespace mw {

// The driven vehicle: engine with rev limiter, turbo and boost, automatic or manual gearbox,
// speed-limited steering, brakes with ABS, traction control and yaw helpers, commanded through an
// ICarControl. Engine speed in rpm, torque in N·m, speeds in m/s, angles in degrees.
class CarController : public VehicleController {
    MW_TYPE(CarController)
public:
    struct EngineConfig {
        float MaxMotorTorque = 150.0f;  // N·m at curve value 1, shared by the drive wheels
        AnimationCurve MotorTorqueFromRpmCurve;  // torque factor by engine speed in thousands of rpm
        float MaxRPM = 7000.0f;                  // rpm, the highest target engine speed
        float MinRPM = 700.0f;                   // rpm, idle
        float RPMEngineToRPMWheelsFast = 15.0f;  // 1/s while accelerating
        float RPMEngineToRPMWheelsSlow = 4.0f;   // 1/s otherwise
        float SpeedLimit = 0.0f;                 // m/s; 0 means none
        float CutOffRPM = 6800.0f;               // rpm that trips the rev limiter
        float TargetCutOffRPM = 6400.0f;         // rpm the limiter pulls the engine to
        float CutOffTime = 0.1f;                 // s of one limiter cut
        bool EnableTurbo = false;
        float TurboIncreaseSpeed = 3.0f;         // 1/s spool-up rate at the cut-off speed
        float TurboDecreaseSpeed = 10.0f;        // 1/s spool-down rate
        float TurboAdditionalTorque = 0.2f;      // share of torque added at full spool
        bool EnableBoost = false;
        float BoostAmount = 2.0f;                // s of boost at creation
        float BoostAdditionalPower = 1.0f;       // share of torque added while boosting
        float ProbabilityBackfire = 0.2f;        // 0..1 at each upshift and limiter cut
        float RPMToNextGear = 6500.0f;           // rpm of the automatic upshift
        float RPMToPrevGearDiff = 500.0f;        // rpm of downshift hysteresis

        template <class R>
        static void Reflect(R& r) {
            r.Field("MaxMotorTorque", &EngineConfig::MaxMotorTorque)
                .Field("MotorTorqueFromRpmCurve", &EngineConfig::MotorTorqueFromRpmCurve)
                .Field("MaxRPM", &EngineConfig::MaxRPM).Field("MinRPM", &EngineConfig::MinRPM)
                .Field("RPMEngineToRPMWheelsFast", &EngineConfig::RPMEngineToRPMWheelsFast)
                .Field("RPMEngineToRPMWheelsSlow", &EngineConfig::RPMEngineToRPMWheelsSlow)
                .Field("SpeedLimit", &EngineConfig::SpeedLimit).Field("CutOffRPM", &EngineConfig::CutOffRPM)
                .Field("TargetCutOffRPM", &EngineConfig::TargetCutOffRPM).Field("CutOffTime", &EngineConfig::CutOffTime)
                .Field("EnableTurbo", &EngineConfig::EnableTurbo)
                .Field("TurboIncreaseSpeed", &EngineConfig::TurboIncreaseSpeed)
                .Field("TurboDecreaseSpeed", &EngineConfig::TurboDecreaseSpeed)
                .Field("TurboAdditionalTorque", &EngineConfig::TurboAdditionalTorque)
                .Field("EnableBoost", &EngineConfig::EnableBoost).Field("BoostAmount", &EngineConfig::BoostAmount)
                .Field("BoostAdditionalPower", &EngineConfig::BoostAdditionalPower)
                .Field("ProbabilityBackfire", &EngineConfig::ProbabilityBackfire)
                .Field("RPMToNextGear", &EngineConfig::RPMToNextGear)
                .Field("RPMToPrevGearDiff", &EngineConfig::RPMToPrevGearDiff);
        }
    };

    struct GearboxConfig {
        float ChangeUpGearTime = 0.3f;    // s without drive after an upshift
        float ChangeDownGearTime = 0.2f;  // s without drive after a downshift
        bool AutomaticGearBox = true;
        std::vector<float> GearsRatio;  // engine turns per output turn, first gear first
        float MainRatio = 0.0f;         // final drive: output turns per wheel turn
        bool HasRGear = true;
        float ReversGearRatio = 0.0f;   // engine turns per output turn in reverse, positive

        template <class R>
        static void Reflect(R& r) {
            r.Field("ChangeUpGearTime", &GearboxConfig::ChangeUpGearTime)
                .Field("ChangeDownGearTime", &GearboxConfig::ChangeDownGearTime)
                .Field("AutomaticGearBox", &GearboxConfig::AutomaticGearBox)
                .Field("GearsRatio", &GearboxConfig::GearsRatio).Field("MainRatio", &GearboxConfig::MainRatio)
                .Field("HasRGear", &GearboxConfig::HasRGear).Field("ReversGearRatio", &GearboxConfig::ReversGearRatio);
        }
    };

    struct SteerConfig {
        // Steer settings
        float MaxSteerAngle = 25.0f;  // degrees at full lock
        bool EnableSteerLimit = true;
        AnimationCurve SteerLimitCurve;               // steer factor 0..1 by speed (m/s)
        AnimationCurve SteerChangeSpeedToVelocity;    // degrees/s by the angle (degrees) to the travel direction
        AnimationCurve SteerChangeSpeedFromVelocity;  // degrees/s turning away from the travel direction
        // Steer assistance
        float MaxVelocityAngleForHelp = 120.0f;  // degrees of slide
        float MinSpeedForHelp = 1.5f;       // m/s
        float HelpDriftIntensity = 0.8f;    // 0..1 share of the slide angle steered into
        // Angular help
        AnimationCurve HandBrakeAngularHelpCurve;  // rad/s² of extra yaw by the yaw rate (rad/s)
        AnimationCurve DriftResistanceCurve;       // rad/s² of yaw against the slide by the yaw rate (rad/s)
        float MaxSpeedForMaxAngularHelp = 20.0f;   // m/s
        float DriftLimitAngle = 0.0f;              // degrees of slide; 0 disables
        // Electronic assistants
        float ABS = 0.0f;  // 0..1, 0 disables
        float TCS = 0.0f;  // 0..1, 0 disables

        template <class R>
        static void Reflect(R& r) {
            r.Field("MaxSteerAngle", &SteerConfig::MaxSteerAngle)
                .Field("EnableSteerLimit", &SteerConfig::EnableSteerLimit)
                .Field("SteerLimitCurve", &SteerConfig::SteerLimitCurve)
                .Field("SteerChangeSpeedToVelocity", &SteerConfig::SteerChangeSpeedToVelocity)
                .Field("SteerChangeSpeedFromVelocity", &SteerConfig::SteerChangeSpeedFromVelocity)
                .Field("MaxVelocityAngleForHelp", &SteerConfig::MaxVelocityAngleForHelp)
                .Field("MinSpeedForHelp", &SteerConfig::MinSpeedForHelp)
                .Field("HelpDriftIntensity", &SteerConfig::HelpDriftIntensity)
                .Field("HandBrakeAngularHelpCurve", &SteerConfig::HandBrakeAngularHelpCurve)
                .Field("DriftResistanceCurve", &SteerConfig::DriftResistanceCurve)
                .Field("MaxSpeedForMaxAngularHelp", &SteerConfig::MaxSpeedForMaxAngularHelp)
                .Field("DriftLimitAngle", &SteerConfig::DriftLimitAngle)
                .Field("ABS", &SteerConfig::ABS).Field("TCS", &SteerConfig::TCS);
        }
    };

    LayerMask TrailerConnectorMask;
    Ref<Transform> TrailerConnectorPosition;
    float SteerWheelMaxAngle = 0.0f;  // degrees of the visible steering wheel at full lock
    Ref<Transform> SteerWheel;
    float SteerWheelStartXAngle = 0.0f;
    Event<> OnConnectTrailer;
    bool CanConnectTrailer = false;
    bool BlockControl = false;  // while true the control source is ignored
    bool StartEngineInAwake = false;
    float StartEngineDellay = 0.5f;  // s
    EngineConfig Engine;
    Ref<DamageableObject> EngineDamageableObject;
    Event<float> OnStartEngineAction;  // duration of the start routine
    Event<> OnStopEngineAction;
    bool EngineIsOn = false;
    float EngineRPM = 0.0f;
    float TargetRPM = 0.0f;
    float EngineLoad = 0.0f;  // -1..1
    Event<> BackFireAction;
    float MaxMotorTorque = 0.0f;  // per drive wheel
    float CutOffTimer = 0.0f;
    bool InCutOff = false;
    float CurrentAcceleration = 0.0f;
    float CurrentTurbo = 0.0f;
    float CurrentBrake = 0.0f;
    float BoostAmount = 0.0f;  // s left
    bool InBoost = false;
    float TCSMultiplayer = 1.0f;
    SteerConfig Steer;
    float PrevSteerAngle = 0.0f;
    float CurrentSteerAngle = 0.0f;
    float WheelMaxSteerAngle = 0.0f;
    std::vector<Ref<Wheel>> SteeringWheels;
    bool ABSIsActive = false;
    GearboxConfig Gearbox;
    Event<int> OnChangeGearAction;
    int _CurrentGear = 0;  // -1 reverse, 0 neutral, 1..N forward
    float ChangeGearTimer = 0.0f;
    std::vector<float> AllGearsRatio;  // indexed by gear + 1
    std::vector<Ref<Wheel>> DriveWheels;

    float MaxRPM() const { return Engine.MaxRPM; }
    float MinRPM() const { return Engine.MinRPM; }
    // Torque factor from the curve, turbo, boost, traction control and the speed limit.
    float CurrentMotorTorque() const;
    float EngineHealth() const;
    bool InHandBrake() const;
    float HorizontalControl() const;
    int CurrentGear() const { return _CurrentGear; }
    int CurrentGearIndex() const { return _CurrentGear + 1; }
    bool InChangeGear() const { return ChangeGearTimer > 0.0f; }
    // The control source; null when none is set or its component is gone.
    ICarControl* CarControl() const;
    void SetCarControl(ICarControl* control);

    void StartEngine();
    void StopEngine();
    void NextGear();
    void PrevGear();
    void PlayBackfireWithProbability();
    void PlayBackfireWithProbability(float probability);

    CarController* AsCarController() override { return this; }
    void Awake() override;
    void FixedUpdate() override;
    // Stops and re-places the car on startpos; idle engine speed, neutral gear. Arguments ignored.
    void ResetVehicle(Transform* pos, bool isStart) override;

    template <class R>
    static void Reflect(R& r) {
        VehicleController::Reflect(r);
        r.Field("TrailerConnectorMask", &CarController::TrailerConnectorMask)
            .Field("TrailerConnectorPosition", &CarController::TrailerConnectorPosition)
            .Field("SteerWheelMaxAngle", &CarController::SteerWheelMaxAngle)
            .Field("SteerWheel", &CarController::SteerWheel)
            .Field("BlockControl", &CarController::BlockControl)
            .Field("StartEngineInAwake", &CarController::StartEngineInAwake)
            .Field("StartEngineDellay", &CarController::StartEngineDellay)
            .Field("Engine", &CarController::Engine)
            .Field("EngineDamageableObject", &CarController::EngineDamageableObject)
            .Field("Steer", &CarController::Steer)
            .Field("Gearbox", &CarController::Gearbox)
            .Method("StartEngine", &CarController::StartEngine)
            .Method("StopEngine", &CarController::StopEngine)
            .Method("NextGear", &CarController::NextGear)
            .Method("PrevGear", &CarController::PrevGear);
    }

private:
    void SetUpTransmission();
    void SetUpEngine();
    void SetUpSteering();
    Coroutine StartEngineRoutine();
    void EngineStep(float dt);
    void ReadCommands();
    void UpdateTCS();
    void LimiterStep(float dt);
    float DriveWheelsRpm() const;
    void EngineSpeedStep(float wheelsRpm, float dt);
    void TurboStep(float dt);
    void BoostStep(float dt);
    void TransmissionStep(float dt);
    void ApplyDriveTorque();
    void AutomaticGearboxStep();
    void SetGear(int gear);
    void BrakeStep();
    void SteeringStep(float dt);
    void AngularHelp(Vector3 angularVelocity, float dt);
    void PoseSteerWheel();
    int HighestGear() const { return static_cast<int>(AllGearsRatio.size()) - 2; }
    float GearRatio(int gear) const;

    ICarControl* carControl_ = nullptr;
    Ref<Component> carControlOwner_;  // the control source's component, when it is one
    bool controlIsComponent_ = false;
    bool engineStarting_ = false;  // the start routine is running
};

}  // namespace mw
