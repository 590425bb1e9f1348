#pragma once

// Turns the puzzle wheel from the player's input: the left and right arrow keys or mouse
// buttons accelerate it, the space bar brakes it, and friction brings it to rest. In the
// no-inertia mode of "config.dat" the wheel turns at a fixed speed only while a key is held.
// The angle is never reduced; whoever needs it in one turn takes it modulo 2 pi.
class WheelControl {
public:
    // Reads the block "circle" of "config.dat" (every key optional); an entry "circle" that is
    // not a block is the fatal check "OneParam::MustParamBlock".
    WheelControl();

    // One frame from the live input and FrameTime.
    void Update();
    // One step of dt seconds with the given keys held.
    void Turn(double dt, bool left, bool right, bool brake);

    double angle = 0.0;     // radians
    double speed = 0.0;     // radians per second
    double maxSpeed = 5.0;  // a held key accelerates up to this speed
    double acceleration = 8.0;
    double friction = 4.0;
    double brake = 8.0;
    bool noInertia = false;
};

// A turn key held: the left arrow or the left mouse button, the right arrow or the right
// mouse button.
bool LeftPressed();
bool RightPressed();
