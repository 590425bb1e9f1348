/*
 * Simulates fireworks in fixed steps of game time and paints their trail points as tinted glows on
 * the back image. Fireworks::Update runs the steps that the elapsed time allows; a step may launch
 * a rocket, updates the petards, removes those that report their end and then adds the children
 * born meanwhile. Each petard keeps its own trail, and Collect copies the trails into the points
 * that Draw projects to the screen. The glow pictures are one shared list, made on first use, from
 * which brightness and depth pick a size.
 */
#include "quest/effects/Fireworks.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/GameClock.h"
#include "base/Random.h"
#include "draw/RegionBlits.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "sound/SoundBank.h"
#include "sound/SoundScript.h"
#include "sound/VolumeLaw.h"
#include "ui/InputReceiver.h"

namespace {

// Petards move by this step while Fireworks counts time in stepLength; the two must stay equal or
// the motion runs faster or slower than the clock.
constexpr float kStep = 0.01f;
// Every 300 steps (3 s) a rocket goes up.
constexpr int kLaunchEvery = 300;
constexpr float kRandomScale = 1.0f / 32767.0f;

// Ordered from the biggest to the smallest, which FireworksGlow relies on when it turns brightness
// into an index.
std::vector<std::unique_ptr<Image>> Glows;

float Random01()
{
    return static_cast<float>(CrtRand()) * kRandomScale;
}

}  // namespace

// A perspective projection: y is negated because the world's y points up, and a greater z makes
// things smaller. The world's origin lands at (431, 189).
void Fireworks::Project(const float world[3], int* sx, int* sy)
{
    const float xc = 0.017f * world[0];
    const float yc = -0.017f * world[1] - 0.15f;
    const float zc = 0.017f * world[2] + 4.999999f;
    *sx = static_cast<int>(std::lround(3289.9993f * xc / zc + 431.0f));
    *sy = static_cast<int>(std::lround(3289.9993f * yc / zc + 288.0f));
}

// An interval of 0 means two trail records in every step, while the sparks of level 0 leave one in
// every fourth. The fall time is spread at random between 1.5 and 2.1 s so that sparks do not go
// out together.
Petard::Petard(Fireworks* owner, const float at[3], const float speed[3], float life, float fadeRate,
               float brightness, int level, float burstSpeed)
    : life(life), fadeRate(fadeRate), brightness(brightness), trailInterval(level > 0 ? 0 : 4),
      childrenLeft(level > 0 ? 5 : 4), level(level), burstSpeed(burstSpeed),
      fallTime(1.5f + static_cast<float>(CrtRand()) * 1.831110603234265e-05f), owner(owner)
{
    for (int k = 0; k < 3; ++k) {
        position[k] = at[k];
        velocity[k] = speed[k];
        startVelocity[k] = speed[k];
    }
    // Only the first petard to reach a new lowest level makes a sound, so five children of one
    // burst are heard once. Launch resets the mark for the next rocket.
    if (level < owner->lowestLevel) {
        owner->lowestLevel = level;
        static const char* const kBurstSounds[] = {"petard_3", "petard_2", "petard_1"};
        if (level >= 0 && level <= 2)
            PlayNamedSound(kBurstSounds[level], kScriptPan);
    }
}

void Petard::AddTrailRecord(const float at[3], const float rgb[3], float light)
{
    trail.push_back(TrailRecord{FireworksPoint{at[0], at[1], at[2], rgb[0], rgb[1], rgb[2], light}, age});
}

bool Petard::TrailStep()
{
    if (age < life) {
        // The second record lies half a step ahead, which keeps a fast trail dense: at speed 30 a
        // step covers 0.3 and the records are 0.15 apart.
        if (trailInterval == 0) {
            for (int k = 0; k < 2; ++k) {
                float at[3];
                for (int i = 0; i < 3; ++i)
                    at[i] = position[i] + velocity[i] * kStep * static_cast<float>(k) / 2;
                AddTrailRecord(at, colour, brightness);
            }
        } else if (stepCounter % trailInterval == 0) {
            AddTrailRecord(position, colour, brightness);
        }
    }
    // Every record fades by its age; the newest keeps its full light.
    for (size_t i = 0; i + 1 < trail.size(); ++i)
        trail[i].point.brightness = trail[i].point.brightness * std::exp(-fadeRate * (age - trail[i].birthAge));
    // The fading above compounds, as each step multiplies light that has already faded. At a fade
    // rate of 10 the factors are e^-0.1, e^-0.2 and so on, so a record of 0.5 drops below the
    // limit at its eighth fading.
    trail.erase(std::remove_if(trail.begin(), trail.end(),
                               [](const TrailRecord& r) { return r.point.brightness < 0.03f; }),
                trail.end());
    ++stepCounter;
    for (int i = 0; i < 3; ++i)
        position[i] += velocity[i] * kStep;
    age += kStep;
    return !trail.empty();
}

// Children take half the parent's velocity plus burstSpeed in a random direction. They go into
// born rather than into the owner's array, which is being walked at that moment. With five
// children per burst, a rocket ends in 5, then 25, then 125 petards.
void Petard::Burst(std::vector<Petard*>* born)
{
    burstDone = true;
    for (int n = 0; n < childrenLeft; ++n) {
        float a = static_cast<float>(CrtRand() - CrtRand()) * kRandomScale;
        float b = static_cast<float>(CrtRand() - CrtRand()) * kRandomScale;
        float c = static_cast<float>(CrtRand() - CrtRand()) * kRandomScale;
        const float length = std::sqrt(a * a + b * b + c * c);
        // Three equal draws give a zero vector, which must not be divided by.
        if (length > 0) {
            a /= length;
            b /= length;
            c /= length;
        }
        // The direction is drawn in space but only b and c are used, so the petards stay in their
        // plane and the burst looks like a sphere seen from the front.
        const float speed[3] = {0.5f * velocity[0] + c * burstSpeed, 0.5f * velocity[1] + b * burstSpeed, 0.0f};
        auto* child = new Petard(owner, position, speed, 0.3f, 10.0f, brightness * 0.7f, level - 1, burstSpeed * 0.7f);
        child->colour[0] = 1.0f;
        child->colour[1] = Random01();
        child->colour[2] = Random01();
        born->push_back(child);
    }
}

// Blends the spark from its starting velocity into a slow fall over fallTime: halfway it has half
// its velocity plus 0.5 downwards. It is for level 0 only, since the other levels have a
// trailInterval of 0 and the modulo below would divide by it.
bool Petard::Fall()
{
    float t = (age - life) / fallTime;
    if (t > 1)
        t = 1;
    const float u = 1 - t;
    // Computed from startVelocity each time, so the blend does not build up from step to step.
    for (int i = 0; i < 3; ++i)
        velocity[i] = u * startVelocity[i];
    velocity[1] -= t;
    if (stepCounter % trailInterval == 0) {
        const float rgb[3] = {u * colour[0] + t, u * colour[1] + t * Random01(), u * colour[2] + t * Random01()};
        AddTrailRecord(position, rgb, u * brightness);
    }
    return t < 1;
}

bool Petard::Update(std::vector<Petard*>* born)
{
    // The rocket's sound follows it across the screen for as long as it plays.
    if (level == 3 && SoundChannel::IsPlaying(owner->startSound)) {
        int sx = 0;
        int sy = 0;
        Fireworks::Project(position, &sx, &sy);
        SoundChannel::SetPan(owner->startSound, PanFromX(sx));
    }
    const bool trailLives = TrailStep();
    if (age >= life && !burstDone && level > 0)
        Burst(born);
    // From here on the fall time decides when a spark ends, whatever is left of its trail.
    if (level == 0 && age >= life)
        return Fall();
    return trailLives;
}

void Petard::Collect(std::vector<FireworksPoint>* into) const
{
    for (const TrailRecord& r : trail)
        into->push_back(r.point);
}

Fireworks::Fireworks()
{
    startSound = NewSoundChannel("petard_start");
    LoadFireworksGlows();
}

Fireworks::~Fireworks()
{
    if (startSound) {
        SoundChannel::Stop(startSound);
        SoundChannel::Release(startSound);
        delete startSound;
    }
}

void Fireworks::Launch()
{
    lowestLevel = 0x7fffffff;
    // The start is the speed mirrored, so after its life of 1 s the rocket bursts near the world's
    // origin: from (-30, -20) at speed (30, 20), or from the other side at 25.
    const float vx = CrtRand() % 2 == 0 ? 30.0f : -25.0f;
    const float at[3] = {-vx, -20.0f, 0.0f};
    const float speed[3] = {vx, 20.0f, 0.0f};
    petards.Add(new Petard(this, at, speed, 1.0f, 10.0f, 0.5f, 3, 20.0f));
    int sx = 0;
    int sy = 0;
    Project(at, &sx, &sy);
    SoundChannel::SetPan(startSound, PanFromX(2 * sx - 400));
    SoundChannel::Play(startSound, false);
}

void Fireworks::Step()
{
    // Step 0 counts too, so the first rocket goes up at once.
    if (stepCounter % kLaunchEvery == 0)
        Launch();
    std::vector<Petard*> born;
    for (int i = 0; i < petards.count;) {
        Petard* p = petards[i];
        if (p->Update(&born)) {
            ++i;
            continue;
        }
        // The index stays put after a removal, because the next petard moves into this place.
        petards.RemoveAt(i);
        delete p;
    }
    for (Petard* p : born)
        petards.Add(p);
    ++stepCounter;
    accumulated -= stepLength;
}

bool Fireworks::Update()
{
    points.clear();
    // Time left over is kept for later: 0.025 s gives two steps and leaves about 0.005. The frame
    // time is added after the loop, so it is used up in the next update.
    while (accumulated > stepLength)
        Step();
    for (const Petard* p : petards)
        p->Collect(&points);
    accumulated += static_cast<float>(FrameTime());
    return true;
}

void Fireworks::Draw()
{
    for (const FireworksPoint& p : points) {
        const float world[3] = {p.x, p.y, p.z};
        int sx = 0;
        int sy = 0;
        Project(world, &sx, &sy);
        const Image* glow = FireworksGlow(p.brightness, p.z);
        if (!glow)
            continue;
        const int x = sx - (glow->width >> 1);
        const int y = sy - (glow->height >> 1);
        // Red goes into the lowest byte: (1, 0.5, 0) becomes 0x007FFF.
        const uint32_t colour = static_cast<uint32_t>(std::min(255.0f, p.red * 255)) |
                                static_cast<uint32_t>(std::min(255.0f, p.green * 255)) << 8 |
                                static_cast<uint32_t>(std::min(255.0f, p.blue * 255)) << 16;
        TintByMask(&BackImage, glow, colour, x, y, nullptr);
        if (CurrentReceiver)
            CurrentReceiver->Invalidate(x, y, x + glow->width, y + glow->height);
    }
}

std::vector<uint8_t> DownscaleGray(const uint8_t* plane, int w, int h, float factor, int* outW, int* outH)
{
    int ow = static_cast<int>(std::ceil(w * factor));
    int oh = static_cast<int>(std::ceil(h * factor));
    // Even sizes let Draw centre a glow exactly by halving it. A width of 65 at factor 0.5 gives
    // 33, then 34.
    ow += ow & 1;
    oh += oh & 1;
    *outW = ow;
    *outH = oh;
    std::vector<uint8_t> out(static_cast<size_t>(ow) * oh, 0);
    // Output pixel (i, j) covers the input square from ((i - offX) / factor) on, 1 / factor wide.
    const double offX = (ow - w * static_cast<double>(factor)) / 2;
    const double offY = (oh - h * static_cast<double>(factor)) / 2;
    const double size = 1.0 / factor;
    for (int j = 0; j < oh; ++j) {
        const double y0 = (j - offY) * size;
        const double y1 = y0 + size;
        for (int i = 0; i < ow; ++i) {
            const double x0 = (i - offX) * size;
            const double x1 = x0 + size;
            double sum = 0;
            for (int y = std::max(0, static_cast<int>(std::floor(y0))); y < std::min(h, static_cast<int>(std::ceil(y1))); ++y) {
                const double cy = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
                if (cy <= 0)
                    continue;
                for (int x = std::max(0, static_cast<int>(std::floor(x0))); x < std::min(w, static_cast<int>(std::ceil(x1))); ++x) {
                    const double cx = std::min<double>(x + 1, x1) - std::max<double>(x, x0);
                    if (cx > 0)
                        sum += cx * cy * plane[static_cast<size_t>(y) * w + x];
                }
            }
            // Divides by the whole square even where part of it lies outside the plane, so border
            // pixels fade towards zero.
            const double mean = sum / (size * size);
            out[static_cast<size_t>(j) * ow + i] = static_cast<uint8_t>(std::min(255.0, std::lround(mean) * 1.0));
        }
    }
    return out;
}

void LoadFireworksGlows()
{
    if (!Glows.empty())
        return;
    // The image folder is shared, so the caller's is put back after the one load that needs
    // "bmp\".
    const std::string folder = GetImageFolder();
    SetImageFolder("bmp\\");
    auto first = std::make_unique<Image>();
    first->LoadChecked("firework\\fire64-x");
    SetImageFolder(folder.c_str());
    if (!first->alpha)
        return;
    const int w = first->width;
    const int h = first->height;
    std::vector<uint8_t> source(first->alpha, first->alpha + static_cast<size_t>(w) * h);
    // Each glow is half a source pixel narrower than the last, before rounding: a picture 64 wide
    // gives 61 of them, from 32 down to 2. All are reduced from the original, so blur does not add
    // up.
    for (float f = 0.5f; w * f >= 2.0f; f -= 0.5f / w) {
        int ow = 0;
        int oh = 0;
        std::vector<uint8_t> plane = DownscaleGray(source.data(), w, h, f, &ow, &oh);
        auto glow = std::make_unique<Image>();
        auto* alpha = new uint8_t[plane.size()];
        std::copy(plane.begin(), plane.end(), alpha);
        glow->AttachAlphaPlane(ow, oh, alpha);
        Glows.push_back(std::move(glow));
    }
}

const Image* FireworksGlow(float brightness, float z)
{
    if (Glows.empty())
        return nullptr;
    const int n = static_cast<int>(Glows.size());
    // More light means a smaller index and a bigger glow: with 61 glows, brightness 0.5 at z = 0
    // rounds 12.5 to 13 and picks 48. The ends are clamped.
    int index = n - static_cast<int>(std::lround((0.02f * z + brightness) * 25));
    if (index < 0)
        index = 0;
    if (index >= n)
        index = n - 1;
    return Glows[static_cast<size_t>(index)].get();
}
