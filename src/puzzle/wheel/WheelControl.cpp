/*
 * Works out the wheel's speed and angle from the held keys, one step per frame. Update feeds the
 * live input and frame time to Turn, which with inertia applies push, then brake, then friction,
 * and moves the angle by the resulting speed.
 */
#include "puzzle/wheel/WheelControl.h"

#include <cmath>

#include "base/GameClock.h"
#include "base/Input.h"
#include "base/ParamTree.h"
#include "platform/Keys.h"

WheelControl::WheelControl()
{
    const OneParam* entry = FindParam(ConfigData, "circle");
    const ParamBlock* circle = entry ? entry->MustParamBlock() : nullptr;
    noInertia = ParamInt(circle, "no_inertion", 0) != 0;
    if (noInertia)
        acceleration = ParamFloat(circle, "no_inertion_adda", 2.0f);
    else
        acceleration = ParamFloat(circle, "adda", 8.0f);
    friction = ParamFloat(circle, "suba", 4.0f);
    brake = ParamFloat(circle, "space_stop", 8.0f);
}

void WheelControl::Update()
{
    Turn(FrameTime(), LeftPressed(), RightPressed(), IsKeyDown(platform::ScanSpace));
}

void WheelControl::Turn(double dt, bool left, bool right, bool braking)
{
    if (noInertia) {
        // The configured acceleration is the turning speed itself; left wins over right.
        if (left)
            speed = acceleration;
        else if (right)
            speed = -acceleration;
        else
            speed = 0.0;
        angle += dt * speed;
        return;
    }

    const double push = dt * acceleration;
    const double rub = dt * friction;
    const double stop = dt * brake;
    // The limit only stops further acceleration, so the speed may pass it by less than a step.
    if (left && speed < maxSpeed)
        speed += push;
    if (right && speed > -maxSpeed)
        speed -= push;
    if (braking) {
        if (speed > 0)
            speed -= stop;
        else if (speed < 0)
            speed += stop;
        // Braking may overshoot zero: at speed 0.05 a stop of 0.16 gives -0.11, which becomes 0
        // instead of turning the wheel back.
        if (std::fabs(speed) < stop)
            speed = 0.0;
    }
    if (speed > 0)
        speed -= rub;
    else if (speed < 0)
        speed += rub;
    // This also decides whether the wheel leaves rest: one push less one rub must be at least a
    // rub, so acceleration must be at least twice friction. The defaults 8 and 4 just suffice.
    if (std::fabs(speed) < rub)
        speed = 0.0;
    angle += dt * speed;
}

bool LeftPressed()
{
    return IsKeyDown(platform::ScanLeft) || (MouseButtons() & kMouseLeftHeld) != 0;
}

bool RightPressed()
{
    return IsKeyDown(platform::ScanRight) || (MouseButtons() & kMouseRightHeld) != 0;
}
