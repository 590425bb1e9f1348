#pragma once

#include <cstdint>
#include <vector>

#include "base/DynArray.h"
#include "image/Image.h"
#include "quest/effects/QuestEffect.h"

class Fireworks;
class SoundChannel;

// A point of light of the fireworks in their world (y up).
struct FireworksPoint {
    float x, y, z;
    float red, green, blue;
    float brightness;
};

// One rocket or spark: it leaves a fading trail, bursts into children when its life ends (level
// 3 into 5 of level 2, and so on down to the sparks of level 0), and the sparks fall and fade.
class Petard {
public:
    Petard(Fireworks* owner, const float position[3], const float velocity[3], float life, float fadeRate,
           float brightness, int level, float burstSpeed);
    Petard(const Petard&) = delete;
    Petard& operator=(const Petard&) = delete;
    virtual ~Petard() = default;

    // One step of 0.01 s; children go into born. False when the petard is gone.
    virtual bool Update(std::vector<Petard*>* born);
    virtual void Collect(std::vector<FireworksPoint>* points) const;

    struct TrailRecord {
        FireworksPoint point;
        float birthAge;
    };

    int32_t stepCounter = 0;
    float position[3];
    float velocity[3];
    float age = 0;
    float life;
    float fadeRate;
    float brightness;
    std::vector<TrailRecord> trail;
    float colour[3] = {1, 1, 1};
    int32_t trailInterval;
    int32_t childrenLeft;
    int32_t level;
    float burstSpeed;
    bool burstDone = false;
    float fallTime;
    float startVelocity[3];
    Fireworks* owner;

private:
    bool TrailStep();
    void Burst(std::vector<Petard*>* born);
    bool Fall();
    void AddTrailRecord(const float at[3], const float rgb[3], float light);
};

// The happy ending's fireworks: a rocket every 3 s of game time, stepped at 100 steps a second
// and painted as glowing points straight into the back image.
class Fireworks : public QuestEffect {
public:
    Fireworks();
    ~Fireworks() override;
    bool Update() override;
    void Draw() override;
    bool IsDrawn() const override { return true; }

    // A world point on the screen.
    static void Project(const float world[3], int* sx, int* sy);

    std::vector<FireworksPoint> points;
    DynArray<Petard> petards{16, true};
    float accumulated = 0;
    float stepLength = 0.01f;
    int32_t stepCounter = 0;
    int32_t lowestLevel = 0x7fffffff;
    SoundChannel* startSound = nullptr;  // owned

private:
    void Step();
    void Launch();
};

// The glow pictures (alpha planes only), biggest first, made once per run from
// "firework\fire64-x" under "bmp\"; and the one for a point of a brightness at a depth.
const Image* FireworksGlow(float brightness, float z);
void LoadFireworksGlows();
// The area-weighted reduction of an 8-bit plane by factor (0 < factor <= 1); the size is
// rounded up to even numbers.
std::vector<uint8_t> DownscaleGray(const uint8_t* plane, int w, int h, float factor, int* outW, int* outH);
