/*
 * Simulates a car's engine, gearbox, brakes and steering on top of the base vehicle step. Each
 * physics step first reads the pedals and updates engine speed, turbo and boost, then turns them
 * into wheel torque and picks a gear, and finally applies brakes and steering. The stages pass
 * results on through shared members such as CurrentAcceleration, CurrentBrake, EngineRPM and
 * ChangeGearTimer, so their order matters. Awake has to build the gear table and wheel lists
 * before the first step.
 */
#include "vehicle/sim/car_controller.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/sim/wheel.h"

namespace mw {

MW_REGISTER_TYPE(CarController);

namespace {
constexpr float kFreeRevRpm = 1000.0f;        // added to the engine speed when revving unloaded
constexpr float kMaxLoadRpmGap = 300.0f;      // engine-speed gap of a full load signal
constexpr float kMatchedSpeedMarginRpm = 400.0f;  // engine rpm a drive wheel may run ahead
constexpr float kDownshiftFromFirstRpm = 10.0f;
constexpr float kSlipForNoUpshift = 0.9f;
constexpr float kMinSpeedToStayInGear = 1.0f;  // m/s
constexpr float kLowSpeedBothPedals = 5.0f;    // m/s
constexpr float kNoLimitAngle = 90.0f;         // degrees of slide beyond which no speed limit applies
constexpr float kMaxDriftResistanceAngle = 150.0f;
constexpr float kFullDriftResistanceAngle = 60.0f;
constexpr float kOnTheSpotYawGain = 5.0f;
constexpr float kDriftLimitRate = 10.0f;  // 1/s with every wheel grounded
constexpr float kAbsSlipRounding = 1e-5f;  // keeps ABS 1 braking at a slip of exactly 1.6
constexpr float kSpentBoost = 1e-5f;     // s: what step rounding leaves of a spent boost

float AverageOver(const std::vector<Ref<Wheel>>& wheels, float (*value)(const Wheel&)) {
    float sum = 0.0f;
    int count = 0;
    for (const Ref<Wheel>& wheel : wheels)
        if (wheel) {
            sum += value(*wheel);
            ++count;
        }
    return count ? sum / count : 0.0f;
}
}  // namespace

// ---- properties ----

float CarController::CurrentMotorTorque() const {
    // The curve is read in thousands of rpm, so 3500 rpm samples it at 3.5. Turbo, boost and
    // traction control then scale the result independently.
    float factor = Engine.MotorTorqueFromRpmCurve.Evaluate(EngineRPM * 0.001f) *
                   (1.0f + CurrentTurbo * Engine.TurboAdditionalTorque) *
                   (InBoost ? 1.0f + Engine.BoostAdditionalPower : 1.0f) * (Steer.TCS > 0.0f ? TCSMultiplayer : 1.0f);
    float limit = Engine.SpeedLimit;
    // Torque fades from full at half the limit to none at the limit: with a limit of 40, a speed
    // of 20 gives 1, 30 gives 0.5 and 40 gives 0.
    if (limit > 0.0f) factor *= Mathf::Clamp01((CurrentSpeed - limit) / (limit / 2.0f - limit));
    return factor;
}

float CarController::EngineHealth() const {
    return EngineDamageableObject ? EngineDamageableObject->HealthPercent() : 1.0f;
}

bool CarController::InHandBrake() const {
    ICarControl* control = CarControl();
    return control && !BlockControl && control->HandBrake();
}

float CarController::HorizontalControl() const {
    ICarControl* control = CarControl();
    return control && !BlockControl ? control->Horizontal() : 0.0f;
}

ICarControl* CarController::CarControl() const {
    // The raw pointer cannot tell whether a component still exists, so a component control counts
    // only while carControlOwner_ is set. A control that is not a component has no such check and
    // must outlive its use here.
    if (controlIsComponent_ && !carControlOwner_) return nullptr;
    return carControl_;
}

void CarController::SetCarControl(ICarControl* control) {
    carControl_ = control;
    auto* component = dynamic_cast<Component*>(control);
    carControlOwner_ = component;
    controlIsComponent_ = component != nullptr;
}

float CarController::GearRatio(int gear) const {
    // Reverse sits at index 0, neutral at 1 and first gear at 2, hence the offset. A gear outside
    // the table gets ratio 0, which means no drive.
    int index = gear + 1;
    return index >= 0 && index < static_cast<int>(AllGearsRatio.size()) ? AllGearsRatio[index] : 0.0f;
}

// ---- set-up ----

void CarController::Awake() {
    VehicleController::Awake();
    // A control assigned before Awake is kept; otherwise the first component that implements the
    // interface is taken.
    if (!CarControl())
        for (const auto& component : gameObject()->components())
            if (auto* control = dynamic_cast<ICarControl*>(component.get())) {
                SetCarControl(control);
                break;
            }
    // Runs before SetUpEngine, which divides the engine torque by the number of drive wheels
    // collected here.
    SetUpTransmission();
    SetUpEngine();
    SetUpSteering();
    if (SteerWheel) SteerWheelStartXAngle = Mathf::Repeat(SteerWheel->localEulerAngles().x, 360.0f);
}

void CarController::SetUpTransmission() {
    AllGearsRatio.clear();
    // Stored negative so that torque and matched wheel speed get the reverse sign without special
    // cases: 3 times a main ratio of 4 becomes -12.
    AllGearsRatio.push_back(-(Gearbox.ReversGearRatio * Gearbox.MainRatio));
    AllGearsRatio.push_back(0.0f);
    for (float ratio : Gearbox.GearsRatio) AllGearsRatio.push_back(ratio * Gearbox.MainRatio);
    DriveWheels.clear();
    for (const Ref<Wheel>& wheel : Wheels)
        if (wheel && wheel->DriveWheel) DriveWheels.push_back(wheel);
}

void CarController::SetUpEngine() {
    if (DriveWheels.empty()) {
        Log::Error(Log::Cat("[", gameObject()->name(), "] CarController without drive wheels"));
        MaxMotorTorque = 0.0f;
    } else {
        MaxMotorTorque = Engine.MaxMotorTorque / static_cast<float>(DriveWheels.size());
    }
    BoostAmount = Engine.BoostAmount;
    if (StartEngineInAwake) {
        EngineIsOn = true;
        EngineRPM = MinRPM();
    }
}

void CarController::SetUpSteering() {
    SteeringWheels.clear();
    WheelMaxSteerAngle = 0.0f;
    for (const Ref<Wheel>& wheel : Wheels)
        if (wheel && wheel->IsSteeringWheel()) {
            SteeringWheels.push_back(wheel);
            // The magnitude counts, so a wheel steering the opposite way with -0.3 is compared as
            // 0.3.
            WheelMaxSteerAngle = std::max(WheelMaxSteerAngle, std::fabs(wheel->SteerPercent));
        }
}

// ---- engine ----

void CarController::StartEngine() {
    // A held throttle asks for a start on each step; the flag stays set until the routine ends, so
    // only one runs.
    if (engineStarting_) return;
    engineStarting_ = true;
    StartCoroutine(StartEngineRoutine());
}

Coroutine CarController::StartEngineRoutine() {
    OnStartEngineAction.Invoke(StartEngineDellay);
    float elapsed = 0.0f;
    EngineRPM = 0.0f;
    while (elapsed < StartEngineDellay) {
        co_await NextFrame();
        elapsed += Time::deltaTime();
        float t = StartEngineDellay > 0.0f ? Mathf::Clamp01(elapsed / StartEngineDellay) : 0.0f;
        // The speed rises with the square of the elapsed share, so halfway through the delay it is
        // a quarter of idle.
        EngineRPM = MinRPM() * std::min(t * t, 1.0f);
    }
    EngineRPM = MinRPM();
    // Health acts as the chance of starting: at 0.3, a draw of 0.2 starts the engine and 0.5 does
    // not. After a failed try, the next EngineStep puts the speed back to 0.
    EngineIsOn = EngineDamageableObject ? EngineDamageableObject->HealthPercent() >= Random::value() : true;
    engineStarting_ = false;
}

void CarController::StopEngine() {
    EngineIsOn = false;
    EngineRPM = 0.0f;
    OnStopEngineAction.Invoke();
}

void CarController::PlayBackfireWithProbability() { PlayBackfireWithProbability(Engine.ProbabilityBackfire); }

void CarController::PlayBackfireWithProbability(float probability) {
    if (probability >= Random::value()) BackFireAction.Invoke();
}

void CarController::EngineStep(float dt) {
    if (!EngineIsOn) {
        // The start routine is raising EngineRPM at this time, and the reset below would wipe that
        // out.
        if (engineStarting_) return;
        EngineRPM = CurrentTurbo = CurrentBrake = CurrentAcceleration = 0.0f;
        ICarControl* control = CarControl();
        // Reads the pedal from the control because CurrentAcceleration has just been zeroed.
        if (control && control->Acceleration() > 0.5f) StartEngine();
        return;
    }
    ReadCommands();
    UpdateTCS();
    // ReadCommands sets the throttle anew each step, so the health factor does not compound.
    CurrentAcceleration *= EngineHealth();
    LimiterStep(dt);
    float wheelsRpm = DriveWheelsRpm();
    EngineLoad = 0.0f;
    // While the limiter holds the engine, LimiterStep alone moves its speed and the load stays 0.
    if (!InCutOff) EngineSpeedStep(wheelsRpm, dt);
    // Each step at or above the cut-off renews the timer, so the hold time counts from the last
    // such step.
    if (EngineRPM >= Engine.CutOffRPM) {
        PlayBackfireWithProbability();
        InCutOff = true;
        CutOffTimer = Engine.CutOffTime;
    }
    if (Engine.EnableTurbo) TurboStep(dt);
    BoostStep(dt);
}

// With an automatic gearbox the reverse pedal is the throttle while reversing.
void CarController::ReadCommands() {
    ICarControl* control = CarControl();
    if (!control || BlockControl) {
        CurrentAcceleration = CurrentBrake = 0.0f;
    } else if (Gearbox.AutomaticGearBox && _CurrentGear < 0) {
        CurrentAcceleration = control->BrakeReverse();
        CurrentBrake = control->Acceleration();
    } else {
        CurrentAcceleration = control->Acceleration();
        CurrentBrake = control->BrakeReverse();
    }
}

// With TCS 1 the torque is full up to an average normalised slip of 1 and gone at 1.5.
void CarController::UpdateTCS() {
    if (Steer.TCS > 0.0f && CurrentAcceleration > 0.1f) {
        float slip = AverageOver(DriveWheels, [](const Wheel& w) { return w.ForwardSlipNormalized; });
        // A lower setting allows more slip: with TCS 0.5, torque is full up to a slip of 1.25 and
        // gone at 1.75.
        TCSMultiplayer = Mathf::Clamp01(4.0f - Steer.TCS - 2.0f * slip);
    } else {
        TCSMultiplayer = 1.0f;
    }
}

void CarController::LimiterStep(float dt) {
    if (!InCutOff) return;
    if (CutOffTimer > 0.0f) {
        CutOffTimer -= dt;
        // Closes a share of the gap each step, such as 20 percent for a rate of 10 and a step of
        // 0.02 s. Clamping the share to 1 keeps a long step from overshooting the target.
        EngineRPM += (Engine.TargetCutOffRPM - EngineRPM) * Mathf::Clamp01(Engine.RPMEngineToRPMWheelsFast * dt);
    } else {
        InCutOff = false;
        EngineRPM = Engine.TargetCutOffRPM;
    }
}

// Average rpm of the enabled drive wheels (dead ones are disabled); idle speed when none is.
float CarController::DriveWheelsRpm() const {
    float sum = 0.0f;
    int count = 0;
    for (const Ref<Wheel>& wheel : DriveWheels)
        if (wheel && wheel->enabled()) {
            sum += wheel->RPM();
            ++count;
        }
    return count ? sum / count : MinRPM();
}

void CarController::EngineSpeedStep(float wheelsRpm, float dt) {
    float target;
    // Wheels turning the way the gear drives them set the engine speed: 500 rpm at a ratio of 8
    // asks for 4000. The hand brake takes the same branch, so locked wheels pull the engine to
    // idle even under throttle. Otherwise the engine revs freely, and a car without a reverse gear
    // idles in gear -1.
    if (!Gearbox.HasRGear && _CurrentGear == -1)
        target = 0.0f;
    else if (wheelsRpm * _CurrentGear > 0.0f || InHandBrake())
        target = std::fabs(wheelsRpm) * std::fabs(GearRatio(_CurrentGear));
    else
        target = (EngineRPM + kFreeRevRpm) * CurrentAcceleration;  // neutral or wheels against the gear
    TargetRPM = Mathf::Clamp(target, MinRPM(), MaxRPM());
    bool accelerating = std::fabs(CurrentAcceleration) > 0.1f && TargetRPM > EngineRPM;
    float rate = accelerating ? Engine.RPMEngineToRPMWheelsFast : Engine.RPMEngineToRPMWheelsSlow;
    // Taken before EngineRPM moves, as it measures the remaining gap: 150 rpm below the target at
    // full throttle gives 0.5. It turns negative when the engine runs above the target.
    EngineLoad = Mathf::Clamp(TargetRPM - EngineRPM, -kMaxLoadRpmGap, kMaxLoadRpmGap) / kMaxLoadRpmGap * CurrentAcceleration;
    EngineRPM += (TargetRPM - EngineRPM) * Mathf::Clamp01(rate * dt);
}

void CarController::TurboStep(float dt) {
    float spool = Mathf::Clamp01(EngineRPM / Engine.CutOffRPM);
    // A gear change or a throttle under 0.2 lets the pressure fall. Engine speed sets both the
    // target and the rate of rise, so the turbo lags most at low revs.
    float target = ChangeGearTimer > 0.0f || CurrentAcceleration < 0.2f ? 0.0f : spool;
    float rate = target > CurrentTurbo ? spool * Engine.TurboIncreaseSpeed : Engine.TurboDecreaseSpeed;
    CurrentTurbo += (target - CurrentTurbo) * Mathf::Clamp01(rate * dt);
}

void CarController::BoostStep(float dt) {
    ICarControl* control = CarControl();
    if (Engine.EnableBoost && control && control->Boost() && BoostAmount > 0.0f) {
        InBoost = !BlockControl;
        // BoostAmount is a stock of seconds, so 3 lasts about 150 steps of 0.02 s. Blocked
        // controls neither boost nor spend it.
        if (!BlockControl) BoostAmount = BoostAmount - dt > kSpentBoost ? BoostAmount - dt : 0.0f;
    } else {
        InBoost = false;
    }
}

// ---- transmission ----

void CarController::TransmissionStep(float dt) {
    // Torque goes out before the gear choice, so a gear picked in this step drives the wheels from
    // the next one.
    ApplyDriveTorque();
    if (ChangeGearTimer > 0.0f) ChangeGearTimer -= dt;
    if (ChangeGearTimer > 0.0f || !Gearbox.AutomaticGearBox) return;
    AutomaticGearboxStep();
}

// A drive wheel running faster than the engine allows (plus a margin) is held back by the engine.
void CarController::ApplyDriveTorque() {
    if (Mathf::Approximately(CurrentAcceleration, 0.0f) || (!Gearbox.HasRGear && _CurrentGear < 0)) {
        for (const Ref<Wheel>& wheel : DriveWheels)
            if (wheel) wheel->SetMotorTorque(0.0f, false);
        return;
    }
    float ratio = GearRatio(_CurrentGear);
    // No torque is passed on while a gear change is running; the sign of the ratio gives the
    // direction.
    float base = ChangeGearTimer > 0.0f ? 0.0f : CurrentAcceleration * CurrentMotorTorque() * MaxMotorTorque * ratio;
    float matched = ratio != 0.0f ? EngineRPM / ratio : 0.0f;
    float margin = ratio != 0.0f ? std::fabs(kMatchedSpeedMarginRpm / ratio) : 0.0f;
    for (const Ref<Wheel>& wheel : DriveWheels) {
        if (!wheel) continue;
        float torque = base;
        float rpm = wheel->RPM();
        // Skips neutral and wheels turning against the gear, which keep the base torque.
        if (matched != 0.0f && matched * rpm >= 0.0f) {
            // At 4000 rpm and ratio 8 the matched wheel speed is 500 and the margin 50. A wheel at
            // 660 rpm gives q = 1.2, so it gets -0.2 times the base torque and is slowed.
            float q = std::fabs(rpm) / (margin + std::fabs(matched));
            if (q >= 1.0f) torque = base * (1.0f - q);
        }
        wheel->SetMotorTorque(torque, false);
    }
}

void CarController::AutomaticGearboxStep() {
    bool slipping = false, grounded = false;
    float rpmSum = 0.0f;
    for (const Ref<Wheel>& wheel : DriveWheels) {
        if (!wheel) continue;
        slipping = slipping || wheel->ForwardSlipNormalized > kSlipForNoUpshift;
        grounded = grounded || wheel->IsGrounded();
        rpmSum += wheel->RPM();
    }
    // Spinning or airborne wheels raise the engine speed without the car gaining any, so they must
    // not cause an upshift.
    if (grounded && !slipping && EngineRPM > Engine.RPMToNextGear && _CurrentGear >= 0 && _CurrentGear < HighestGear()) {
        NextGear();
    } else if (_CurrentGear >= 1 && (_CurrentGear > 1 || EngineRPM + kDownshiftFromFirstRpm <= MinRPM())) {
        // Shift down when the engine speed in the lower gear, plus the hysteresis, stays below the upshift speed.
        float lowerGearRpm = EngineRPM / GearRatio(_CurrentGear) * GearRatio(_CurrentGear - 1);
        // At 3000 rpm with ratio 8 and a lower gear of 12, the engine would turn at 4500. With a
        // difference of 500 the shift happens only if RPMToNextGear is above 5000, which keeps the
        // gearbox from shifting straight back up.
        if (Engine.RPMToNextGear > lowerGearRpm + Engine.RPMToPrevGearDiff) PrevGear();
    }
    bool released = Mathf::Approximately(CurrentAcceleration, 0.0f);
    // The pedals pick the direction out of neutral, and the brake is tested first, so both
    // together select reverse. From the next step ReadCommands swaps the pedals and the brake
    // pedal drives the car backwards.
    if (_CurrentGear == 0) {
        if (CurrentBrake > 0.0f) {
            SetGear(-1);
            return;
        }
        if (CurrentAcceleration > 0.0f) {
            SetGear(1);
            return;
        }
    }
    // With the throttle released, any gear drops to neutral below 1 m/s, and reverse does so once
    // the wheels no longer turn backwards. The automatic gearbox changes direction through this
    // neutral.
    if (((_CurrentGear < 0 && rpmSum >= 0.0f) || CurrentSpeed < kMinSpeedToStayInGear) && released) SetGear(0);
}

void CarController::SetGear(int gear) {
    // Listeners hear of real changes only, so repeated requests for the same gear stay silent.
    if (gear == _CurrentGear) return;
    _CurrentGear = gear;
    OnChangeGearAction.Invoke(gear);
}

void CarController::NextGear() {
    if (ChangeGearTimer > 0.0f || _CurrentGear >= HighestGear()) return;
    SetGear(_CurrentGear + 1);
    // The running timer refuses further shifts, cuts the drive torque and lets the turbo pressure
    // fall until it ends.
    ChangeGearTimer = Gearbox.ChangeUpGearTime;
    PlayBackfireWithProbability();
}

// From neutral this selects reverse, also without a reverse gear.
void CarController::PrevGear() {
    if (ChangeGearTimer > 0.0f || _CurrentGear < 0) return;
    SetGear(_CurrentGear - 1);
    ChangeGearTimer = Gearbox.ChangeDownGearTime;
}

// ---- brakes ----

void CarController::BrakeStep() {
    ABSIsActive = false;
    // The hand brake takes over the whole step, so neither the brake pedal nor ABS is handled
    // below.
    if (InHandBrake()) {
        for (const Ref<Wheel>& wheel : Wheels)
            if (wheel) wheel->SetHandBrake(true);
        return;
    }
    if (CurrentAcceleration > 0.0f && CurrentBrake > 0.0f && CurrentSpeed < kLowSpeedBothPedals) {
        // The drive wheels spin while the others hold.
        for (const Ref<Wheel>& wheel : Wheels)
            if (wheel) wheel->SetBrakeTorque(wheel->DriveWheel ? 0.0f : CurrentBrake);
        return;
    }
    bool antiLock = Steer.ABS > 0.0f && CurrentBrake > 0.0f;
    // ABS 1 releases a wheel above a slip of 1.6 and ABS 0.5 above 2.2. The wheel is released
    // fully and braked again once its slip has dropped, so the brake pulses.
    float threshold = 2.8f - 1.2f * Steer.ABS + kAbsSlipRounding;
    for (const Ref<Wheel>& wheel : Wheels) {
        if (!wheel) continue;
        if (antiLock && wheel->ForwardSlipNormalized > threshold) {
            wheel->SetBrakeTorque(0.0f);
            ABSIsActive = true;
        } else {
            wheel->SetBrakeTorque(CurrentBrake);
        }
    }
}

// ---- steering ----

void CarController::SteeringStep(float dt) {
    float va = VelocityAngle, speed = CurrentSpeed, maxAngle = Steer.MaxSteerAngle;
    bool assist = std::fabs(va) > 0.001f && std::fabs(va) < Steer.MaxVelocityAngleForHelp &&
                  speed > Steer.MinSpeedForHelp && _CurrentGear > 0;
    Vector3 omega = RB->angularVelocity();
    float helpAngle = 0.0f;
    if (assist) {
        bool grounded = false;
        for (const Ref<Wheel>& wheel : SteeringWheels) grounded = grounded || (wheel && wheel->IsGrounded());
        if (grounded) AngularHelp(omega, dt);
        helpAngle = Mathf::Clamp(va * Steer.HelpDriftIntensity, -maxAngle, maxAngle);  // turn into the slide
    } else if (speed < Steer.MinSpeedForHelp && CurrentAcceleration > 0.0f && CurrentBrake > 0.0f) {
        // Both pedals nearly at rest: turn on the spot.
        float yaw = dt * Steer.HandBrakeAngularHelpCurve.Evaluate(std::fabs(omega.y)) * HorizontalControl() * kOnTheSpotYawGain;
        RB->SetAngularVelocity(Vector3(omega.x, omega.y + yaw, omega.z));
    }
    bool gripping = speed >= 1.0f && std::fabs(va) < kNoLimitAngle;
    // Follows a change of the slide angle: 3 degrees more with a maximum of 30 adds 1 degree of
    // steering.
    float followUp = gripping ? (va - PrevVelocityAngle) * (maxAngle / 90.0f) : 0.0f;
    // The limit shrinks both the angle the stick can ask for and, in maxChange, the speed of
    // getting there.
    float limit = Steer.EnableSteerLimit && gripping ? Steer.SteerLimitCurve.Evaluate(speed) : 1.0f;
    float desired = Mathf::Clamp(helpAngle + limit * HorizontalControl() * maxAngle, -maxAngle, maxAngle);

    // True while the last movement went towards the travel angle without reaching it, as from 10
    // to 8 with va at 2.
    bool towardsTravel = (PrevSteerAngle > CurrentSteerAngle && CurrentSteerAngle > va) ||
                         (PrevSteerAngle < CurrentSteerAngle && CurrentSteerAngle < va);
    const AnimationCurve& rateCurve =
        !assist || towardsTravel ? Steer.SteerChangeSpeedToVelocity : Steer.SteerChangeSpeedFromVelocity;
    float rate = rateCurve.Evaluate(std::fabs(va - CurrentSteerAngle));

    // Saved before the new angle is written, because the next step compares the two to find the
    // direction of movement.
    PrevSteerAngle = CurrentSteerAngle;
    float maxChange = limit * rate * dt;
    float gap = desired - CurrentSteerAngle;
    // From 5 degrees towards 20 with a maximum change of 2, this step reaches 7. The follow-up is
    // added afterwards and is not slowed by this limit.
    if (std::fabs(gap) > maxChange) desired = CurrentSteerAngle + (gap >= 0.0f ? maxChange : -maxChange);
    CurrentSteerAngle = Mathf::Clamp(followUp + desired, -maxAngle, maxAngle);
    for (const Ref<Wheel>& wheel : SteeringWheels)
        if (wheel) wheel->SetSteerAngle(CurrentSteerAngle);
}

// Yaw help in slides: resistance against the slide, hand-brake turns and the drift limit.
void CarController::AngularHelp(Vector3 omega, float dt) {
    float va = VelocityAngle;
    float yaw = omega.y;
    float h = HorizontalControl();
    float k = Mathf::Clamp01(CurrentSpeed / Steer.MaxSpeedForMaxAngularHelp);
    float b = h * k * dt;
    float added = 0.0f;
    if (h * va >= 0.0f && std::fabs(va) < kMaxDriftResistanceAngle) {
        // The sign flip makes left and right slides read the curve alike, with a positive input
        // while the rotation widens the slide.
        float r = Steer.DriftResistanceCurve.Evaluate(va < 0.0f ? omega.y : -omega.y);
        // The help grows with the slide, reaching half at 30 degrees and full at 60.
        added = b * r * Mathf::Clamp01(std::fabs(va) / kFullDriftResistanceAngle);
    }
    // Reads the curve at minus the yaw rate, while turning on the spot reads it at plus, so each
    // use has its own half of the curve.
    if (InHandBrake()) added += b * Steer.HandBrakeAngularHelpCurve.Evaluate(-std::fabs(yaw));
    float limitAngle = Steer.DriftLimitAngle;
    if (limitAngle > 0.0f && va * omega.y < 0.0f) {  // the body's rotation is widening the slide
        int grounded = 0, all = 0;
        for (const Ref<Wheel>& wheel : Wheels)
            if (wheel) {
                ++all;
                grounded += wheel->IsGrounded() ? 1 : 0;
            }
        float share = all ? static_cast<float>(grounded) / all : 0.0f;
        // With a limit of 40, t is 1 up to 20 degrees, 0.5 at 30 and 0 from 40 on. The yaw is
        // pulled towards t times itself, more weakly with fewer wheels on the ground.
        float t = Mathf::Clamp01((std::fabs(va) - limitAngle) / (limitAngle / 2.0f - limitAngle));
        yaw += (yaw * t - yaw) * Mathf::Clamp01(dt * share * kDriftLimitRate);
    }
    RB->SetAngularVelocity(Vector3(omega.x, added + yaw, omega.z));
}

void CarController::PoseSteerWheel() {
    if (!SteerWheel) return;
    // Scales the road angle to the steering wheel's range: 15 of 30 degrees with a range of 450
    // turns it by 225.
    float turn = Steer.MaxSteerAngle != 0.0f ? CurrentSteerAngle / Steer.MaxSteerAngle * SteerWheelMaxAngle : 0.0f;
    // The tilt comes first in the product, so the wheel turns about its own tilted axis.
    SteerWheel->SetLocalRotation(Quaternion::AngleAxis(SteerWheelStartXAngle, Vector3::right()) *
                                 Quaternion::AngleAxis(turn, Vector3::back()));
}

// ---- physics step and reset ----

void CarController::FixedUpdate() {
    VehicleController::FixedUpdate();
    // SteeringStep uses the body without a check of its own, so nothing runs without one.
    if (!RB) return;
    float dt = Time::deltaTime();
    EngineStep(dt);
    TransmissionStep(dt);
    BrakeStep();
    SteeringStep(dt);
    PoseSteerWheel();
}

void CarController::ResetVehicle(Transform* pos, bool /*isStart*/) {
    VehicleController::ResetVehicle(pos, false);
    EngineRPM = MinRPM();
    // Goes through SetGear so that listeners learn of the return to neutral.
    SetGear(0);
}

}  // namespace mw
