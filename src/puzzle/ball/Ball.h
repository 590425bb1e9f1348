#pragma once

#include <cstdint>

#include "image/Image.h"
#include "image/SpanRegion.h"
#include "platform/Rect.h"
#include "puzzle/wheel/BallValue.h"

class PuzzleKind;
class RingCollider;

// A 2 x 2 matrix [[a, b], [c, d]] and a vector, for the ball-ball impulse.
struct Vec2 {
    double x;
    double y;
};
struct Mat2 {
    double a, b, c, d;
    static Mat2 Inverse(const Mat2& m);
    static Vec2 Apply(const Mat2& m, const Vec2& v);
};

// What UpdateFade reports.
enum BallFade {
    kFadeSettled = 0,
    kFadeChanging = 1,
    kFadeOutEnded = 2,
};

// One ball of a puzzle. It rolls inside the ball disc of the wheel, bounces off the rim with
// spin and friction against the turning wheel, kicks the sector it strikes through the puzzle
// kind, collides with other balls, fades in and out, flies between the wheel and the reserve
// slots of the tube, and can be parked (painted into the screen's background picture).
//
// Positions are doubles in pixels relative to the wheel centre, x right, y down; velocities in
// pixels per second; angles in radians. The screen copies the wheel angle, its angular speed
// and the frame time into every ball each frame. A ball is in play when it is neither parked
// nor flying; only a ball in play is stepped, collided and faded.
class Ball {
public:
    Ball(int centreX, int centreY, BallValue value, int id);
    virtual ~Ball() = default;
    Ball(const Ball&) = delete;
    Ball& operator=(const Ball&) = delete;

    // Loads the named sprite and makes the ball's pictures, then SetUpMotion with the sprite's
    // width. "Cannot load bitmap - %s" when a picture is missing.
    void Load(const char* name, int wheelRadius, float speed);
    // The motion part of Load: radius spriteWidth / 4, at rest at the centre apart from a
    // velocity of speed x 100 along x.
    void SetUpMotion(int spriteWidth, int wheelRadius, float speed);
    void AttachKind(PuzzleKind* attached);

    // Composes the ball picture: the sprite, unless plain the value, and the overlay.
    void Redraw(bool showPlain);
    void SetFade(bool appear);
    // Fades out for good ("ball_disappear").
    void Disappear();
    void TurnVelocity(double a);
    BallFade UpdateFade();
    // More than 130 pixels from the centre and not held by the ring collider.
    bool IsOffWheel() const;
    // One motion step; true when the ball struck the rim (and kicked the sector there).
    bool Step();
    void HitRing();
    void Kick(int sector);
    void Stop();
    int32_t Pan() const;

    Vec2 PositionAt(double t) const;
    Mat2 ContactMatrix(double px, double py) const;
    Vec2 PointVelocity(double px, double py) const;
    void ApplyImpulse(double jx, double jy, double px, double py);
    double Energy() const;
    static bool Overlaps(const Ball* a, const Ball* b, double t);
    // Collides two balls in play when they meet within the frame; true when they did.
    static bool Collide(Ball* a, Ball* b);

    void UpdateFlight();
    void FlyToSlot(int toX, int toY, double seconds);
    void FlyAway(int toX, int toY, double seconds);

    bool IsParked() const { return savedBackground.HasPixels() || savedBackground.alpha != nullptr; }
    bool IsInPlay() const { return !flying && !IsParked(); }
    // Parked in the tube or flying up to its slot there: a ball the tube can still send down.
    bool IsInReserve() const { return IsParked() || (flying && !vanishAtEnd); }

    // Drawing (the ball picture turned by the spin angle, its shadow and spot, scaled while it
    // fades), parking into a picture and back.
    void ParkAt(Image* target, int dx, int dy);
    void DrawParkedAt(Image* target, int dx, int dy);
    void Unpark();
    void RedrawParked();
    void Draw(Image* target, bool full);
    void Render(Image* target, bool full);
    Rect GetRect() const;
    // The shadow's corner relative to the ball's screen position: 15 pixels away from a light
    // up and left of the wheel, less half the shadow.
    void ShadowOffset(int* ox, int* oy) const;
    // The screen position, rounded.
    int ScreenX() const;
    int ScreenY() const;

    // Motion.
    double radius = 0.0;
    double mass = 1.0;
    double inertia = 0.0;
    double rimRadius = 0.0;  // how far the centre may go from the wheel centre
    double wheelAngle = 0.0;
    double wheelSpeed = 0.0;
    double dt = 0.0;
    double x = 0.0;
    double y = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    double spinAngle = 0.0;
    double spinRate = 0.0;
    int centreX;
    int centreY;

    // Pictures.
    Image sprite;        // the plain look, half the sprite's size
    SpanRegion hitCircle;
    Image overlay;
    SpanRegion shadowRegion;
    Image shadow;
    Image shadowWork;
    Image spot;
    Image savedBackground;  // what lies under a parked ball
    Image shadowMask;
    Image spotWork;
    Image picture;  // the composed ball

    PuzzleKind* kind = nullptr;
    BallValue value;
    bool plain = true;
    BallValue initialValue;
    bool hasOverlay = false;
    bool hasSprite = true;
    int parkedX = 0;
    int parkedY = 0;
    bool appearSounded = false;
    RingCollider* collider = nullptr;
    bool flying = false;
    double flightElapsed = 0.0;
    double flightDuration = 0.0;
    int flightStartX = 0;
    int flightStartY = 0;
    int flightTargetX = 0;
    int flightTargetY = 0;
    bool stayUnparked = false;
    int id;
    double visibility = 0.0;
    double fadeSpeed = 2.0;
    bool reappear = true;
    bool vanishAtEnd = false;
    int skipDraws = 0;
    Image* background = nullptr;

private:
    void BounceOffRim();
    void FlyTo(int toX, int toY, double seconds);
};
