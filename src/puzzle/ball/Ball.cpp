/*
 * Moves, fades and collides the balls, with positions counted from the wheel's centre. Each ball
 * carries dt, the part of the frame it still has to travel: Collide moves a touching pair to its
 * moment of contact and takes that time off, and Step spends what is left. On the wheel Step
 * bounces the ball off the rim and reports the sector hit to the kind; with a collider attached it
 * bounces off the collider's walls under gravity instead. Flying and parked balls are left out of
 * Step, and UpdateFlight moves the flying ones along a curve.
 */
#include "puzzle/ball/Ball.h"

#include <cmath>

#include "base/CatmullRom.h"
#include "base/GameClock.h"
#include "puzzle/rules/PuzzleKind.h"
#include "puzzle/ball/RingCollider.h"
#include "puzzle/wheel/Wheel.h"
#include "sound/SoundScript.h"
#include "sound/VolumeLaw.h"

namespace {

// "ball_appear" of any ball: several balls fading in together sound it once.
double LastAppearTime = 0.0;

constexpr double kRimFriction = 0.2;
constexpr double kGravity = 150.0;
// Squared, so IsOffWheel can compare without a square root.
constexpr double kOffWheelSquared = 130.0 * 130.0;

}  // namespace

// Needs a nonzero determinant. Collide's sum of two contact matrices has one, since each ball adds
// 1/mass to the diagonal.
Mat2 Mat2::Inverse(const Mat2& m)
{
    const double f = 1.0 / (m.a * m.d - m.b * m.c);
    return {f * m.d, -f * m.b, -f * m.c, f * m.a};
}

Vec2 Mat2::Apply(const Mat2& m, const Vec2& v)
{
    return {m.a * v.x + m.b * v.y, m.c * v.x + m.d * v.y};
}

Ball::Ball(int centreX, int centreY, BallValue value, int id)
    : centreX(centreX), centreY(centreY), value(value), initialValue(value), id(id)
{
    LastAppearTime = 0.0;
}

void Ball::SetUpMotion(int spriteWidth, int wheelRadius, float speed)
{
    mass = 1.0;
    radius = spriteWidth / 4;
    // The inertia of a solid sphere of mass 1. A sprite 64 wide on a wheel of radius 128 gives
    // radius 16, inertia 102.4 and rimRadius 112, the farthest the ball's centre may get.
    inertia = 0.4 * radius * radius;
    rimRadius = wheelRadius - radius;
    wheelSpeed = 0.0;
    dt = 0.0;
    x = 0.0;
    y = 0.0;
    vy = 0.0;
    spinAngle = 0.0;
    spinRate = 0.0;
    vx = speed * 100.0;
}

void Ball::AttachKind(PuzzleKind* attached)
{
    kind = attached;
    hasSprite = kind->HasBallSprite();
    hasOverlay = kind->HasBallOverlay();
    if (hasOverlay && overlay.CreateSurface(32, 32))
        overlay.surface->SetColorKey(0);
}

void Ball::SetFade(bool appear)
{
    fadeSpeed = appear ? 2.0 : -2.0;
}

void Ball::Disappear()
{
    fadeSpeed = -2.0;
    // Without this UpdateFade would turn the finished fade-out into a new fade-in.
    reappear = false;
    PlayNamedSound("ball_disappear", Pan());
}

// A positive angle turns counterclockwise on screen, where y grows downward: (1, 0) turned by a
// quarter becomes (0, -1), which is up.
void Ball::TurnVelocity(double a)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double turnedX = vx * c + vy * s;
    const double turnedY = vy * c - vx * s;
    vx = turnedX;
    vy = turnedY;
}

BallFade Ball::UpdateFade()
{
    const double now = GameTime();
    if (fadeSpeed > 0 && !appearSounded && now - LastAppearTime > 0.05 && !(kind && kind->IsEnded())) {
        PlayNamedSound("ball_appear", Pan());
        appearSounded = true;
        LastAppearTime = now;
    }
    if ((visibility < 1.0 && fadeSpeed > 0) || (visibility > 0.0 && fadeSpeed < 0)) {
        visibility += FrameTime() * fadeSpeed;
        return kFadeChanging;
    }
    // The last step may overshoot, for example to 1.03 or -0.02; this snaps it to the exact end.
    visibility = visibility >= 1.0 ? 1.0 : 0.0;
    if (fadeSpeed < 0) {
        if (reappear)
            fadeSpeed = 2.0;
        // Without reappear the fade speed stays negative, so each later call reports the ended
        // fade-out again.
        return kFadeOutEnded;
    }
    fadeSpeed = 0.0;
    return kFadeSettled;
}

bool Ball::IsOffWheel() const
{
    if (collider)
        return false;
    return x * x + y * y > kOffWheelSquared;
}

bool Ball::Step()
{
    if (flying || IsParked() || IsOffWheel())
        return false;
    // The predicted position only serves the hit test. A hit changes the velocity, and the ball
    // then moves from its old place with the new one.
    const double px = x + vx * dt;
    const double py = y + vy * dt;
    bool struck = false;
    if (collider) {
        double a = 0.0;
        double b = 0.0;
        if (collider->Hit(px, py, radius, &a, &b)) {
            // Keep the part along the wall, send the normal part back (at half its size in x).
            spinRate = 0.0;
            const double along = vx * b - vy * a;
            // The absolute value sends the ball against (a, b) whichever way it came: with normal
            // (0, 1), a vy of 100 becomes -100.
            const double normal = std::fabs(vx * a + vy * b);
            vx = along * b - 0.5 * a * normal;
            vy = -along * a - b * normal;
        }
    } else if (rimRadius * rimRadius < px * px + py * py) {
        BounceOffRim();
        HitRing();
        struck = true;
    }
    x += vx * dt;
    y += vy * dt;
    spinAngle += spinRate * dt;
    if (collider)
        vy += kGravity * dt;
    return struck;
}

void Ball::BounceOffRim()
{
    // The outward normal where the ball stands; a ball at the very centre takes the direction
    // it is moving in (it can only hit the rim from there in one enormous step).
    double d = std::sqrt(x * x + y * y);
    double nx = 0.0;
    double ny = 0.0;
    if (d > 0.0) {
        nx = x / d;
        ny = y / d;
    } else {
        d = std::sqrt(vx * vx + vy * vy);
        nx = vx / d;
        ny = vy / d;
    }
    const double tx = -ny;
    const double ty = nx;
    // Fully elastic along the normal; along the rim the impulse drives the contact point toward
    // the rim's own speed, limited by Coulomb friction.
    const double jn = -2.0 * mass * (vx * nx + vy * ny);
    // With inertia 0.4 r² and mass 1 the divisor is 3.5, so a slip of 70 gives -40. At a normal
    // speed of 50, jn is -100 and the limit 20, which cuts jt to -20.
    double jt = -2.0 * (vx * tx + vy * ty + spinRate * radius - wheelSpeed * rimRadius) /
                (1.0 / mass + radius * radius / inertia);
    const double limit = kRimFriction * std::fabs(jn);
    if (std::fabs(jt) > limit)
        jt = jt < 0 ? -limit : limit;
    vx += (jn * nx + jt * tx) / mass;
    vy += (jn * ny + jt * ty) / mass;
    spinRate += radius * jt / inertia;
}

void Ball::HitRing()
{
    Kick(CurrentWheel->SectorAt(x + CurrentWheel->centreX, y + CurrentWheel->centreY, wheelAngle));
}

void Ball::Kick(int sector)
{
    const bool completed = kind->OnKick(&value, sector, plain);
    PlayNamedSound("ball_bum", Pan());
    // OnKick may have changed the value through the pointer; a completed one starts over from the
    // ball's first value.
    if (completed)
        value = initialValue;
    Redraw(completed);
}

void Ball::Stop()
{
    vx = 0.0;
    vy = 0.0;
}

int32_t Ball::Pan() const
{
    // Centred at x = 90, not at the wheel's middle; with rimRadius 112, x = -22 gives -0.5.
    return LinearToDsLog((x - 90.0) / rimRadius * 0.5);
}

Vec2 Ball::PositionAt(double t) const
{
    return {x + vx * t, y + vy * t};
}

// Maps an impulse at the point to the velocity change there, spin included. It shares its sign of
// spinRate with PointVelocity and ApplyImpulse, so the three must change together.
Mat2 Ball::ContactMatrix(double px, double py) const
{
    const double rx = px - x;
    const double ry = py - y;
    return {1.0 / mass + ry * ry / inertia, -rx * ry / inertia, -rx * ry / inertia, 1.0 / mass + rx * rx / inertia};
}

Vec2 Ball::PointVelocity(double px, double py) const
{
    return {vx + spinRate * (py - y), vy - spinRate * (px - x)};
}

void Ball::ApplyImpulse(double jx, double jy, double px, double py)
{
    const double rx = px - x;
    const double ry = py - y;
    vx += jx / mass;
    vy += jy / mass;
    spinRate -= (jy * rx - jx * ry) / inertia;
}

double Ball::Energy() const
{
    return mass * (vx * vx + vy * vy) / 2.0 + inertia * spinRate * spinRate / 2.0;
}

bool Ball::Overlaps(const Ball* a, const Ball* b, double t)
{
    const Vec2 pa = a->PositionAt(t);
    const Vec2 pb = b->PositionAt(t);
    const double reach = a->radius + b->radius;
    const double dx = pb.x - pa.x;
    const double dy = pb.y - pa.y;
    return reach * reach > dx * dx + dy * dy;
}

bool Ball::Collide(Ball* a, Ball* b)
{
    // The shorter remaining time is used, so neither ball is moved beyond its own share of the
    // frame.
    const double d = a->dt < b->dt ? a->dt : b->dt;
    double h = d / 2.0;
    if (!Overlaps(a, b, d))
        return false;

    // Five halvings home in on the moment of contact.
    double t = d - h;
    // For d = 16 and contact at 6.2, t goes 8, 0, 4, 6, 7, 6.5.
    for (int round = 0; round < 5; ++round) {
        if (Overlaps(a, b, t))
            t -= h;
        else
            t += h;
        h /= 2.0;
    }
    for (Ball* ball : {a, b}) {
        const Vec2 p = ball->PositionAt(t);
        ball->x = p.x;
        ball->y = p.y;
        // With t = 6.5 of 16, Step still has 9.5 to move the ball at its new velocity.
        ball->dt -= t;
    }

    // The midpoint of the centres is the contact point for balls of equal radius.
    const double cx = (a->x + b->x) / 2.0;
    const double cy = (a->y + b->y) / 2.0;
    const Mat2 ka = a->ContactMatrix(cx, cy);
    const Mat2 kb = b->ContactMatrix(cx, cy);
    const Mat2 k = Mat2::Inverse({ka.a + kb.a, ka.b + kb.b, ka.c + kb.c, ka.d + kb.d});

    const Vec2 va = a->PointVelocity(cx, cy);
    const Vec2 vb = b->PointVelocity(cx, cy);
    const Vec2 u = {va.x - vb.x, va.y - vb.y};
    // Two balls on the very same spot have no line of centres; any direction serves.
    double nx = b->x - a->x;
    double ny = b->y - a->y;
    const double length = std::sqrt(nx * nx + ny * ny);
    if (length > 0.0) {
        nx /= length;
        ny /= length;
    } else {
        nx = 1.0;
        ny = 0.0;
    }
    // Reverse the normal part of the contact velocity, keep the part across it.
    const double un = u.x * nx + u.y * ny;
    const Vec2 change = {-2.0 * un * nx, -2.0 * un * ny};
    // The inverted sum turns the wanted change of relative velocity into an impulse. For a ball at
    // 10 hitting a resting one head-on, the change is -20 and the impulse -10: the first stops and
    // the second leaves at 10.
    const Vec2 j = Mat2::Apply(k, change);
    a->ApplyImpulse(j.x, j.y, cx, cy);
    b->ApplyImpulse(-j.x, -j.y, cx, cy);

    PlayNamedSound("ball_ball_bum", (a->Pan() + b->Pan()) / 2);
    return true;
}

// The duration must be above zero, because UpdateFlight divides by it. The start is rounded to
// whole pixels, and the velocity is left as it was.
void Ball::FlyTo(int toX, int toY, double seconds)
{
    flying = true;
    flightStartX = static_cast<int>(std::lround(x));
    flightStartY = static_cast<int>(std::lround(y));
    flightTargetX = toX;
    flightTargetY = toY;
    flightElapsed = 0.0;
    flightDuration = seconds;
}

void Ball::FlyToSlot(int toX, int toY, double seconds)
{
    FlyTo(toX, toY, seconds);
}

void Ball::FlyAway(int toX, int toY, double seconds)
{
    FlyTo(toX, toY, seconds);
    // Keeps the landing from parking the ball and painting it into the background; vanishAtEnd
    // hides it there instead.
    stayUnparked = true;
    vanishAtEnd = true;
}

void Ball::UpdateFlight()
{
    if (!flying)
        return;
    double f = flightElapsed / flightDuration;
    // Time is added at the end of each update, so the first one shows the start point, and a ball
    // exactly at its duration lands one update later.
    const bool landed = f > 1.0;
    if (landed)
        f = 1.0;
    // Both ends repeated: the flight eases in and out.
    x = CatmullRom(static_cast<float>(f), flightStartX, flightStartX, flightTargetX, flightTargetX);
    y = CatmullRom(static_cast<float>(f), flightStartY, flightStartY, flightTargetY, flightTargetY);
    if (landed) {
        flying = false;
        if (!stayUnparked && background) {
            ParkAt(background, 0, 0);
            DrawParkedAt(background, 0, 0);
        }
        if (vanishAtEnd) {
            vanishAtEnd = false;
            visibility = 0.0;
        }
    }
    flightElapsed += FrameTime();
}
