#include <cmath>
#include <cstdio>
#include <vector>

#include "base/Angles.h"
#include "base/ChunkFile.h"
#include "base/FatalCheck.h"
#include "puzzle/wheel/Wheel.h"

// Reading a ".ttl" wheel layout: a chunk file of
//   2    pictures: u32 count, then count NUL-terminated names
//   100  layout: u32 sectors N, u32 radii M, M x i32 radius (ascending), N x f32 angle (ascending)
//   200  corner point, any number: i32 x, i32 y, u32 corner (1 to 4), in wheel-picture pixels
// Other chunk types are skipped.

namespace {

constexpr uint32_t kPictureChunk = 2;
constexpr uint32_t kLayoutChunk = 100;
constexpr uint32_t kCornerChunk = 200;

// Bounds of a layout the wheel can be built from. Radii beyond a few picture sides would only
// make huge outlines that are clipped away; angles stay near one turn so that reducing an angle
// into the sectors' range takes a few steps.
constexpr uint32_t kMaxSectors = 256;
constexpr uint32_t kMaxRadii = 64;
constexpr int32_t kMaxRadius = 4 * kWheelSize;
constexpr float kMaxAngle = 64.0f;

struct CornerPoint {
    int32_t x;
    int32_t y;
    uint32_t corner;
};

void Corrupt(const char* path)
{
    FatalCheck(0, "Corrupt dat file %s", path);
}

void LoadPictures(Wheel* wheel, const uint8_t* record, int radiiWanted, const char* prefix)
{
    ChunkFields fields(record);
    uint32_t count = 0;
    fields.ReadU32(&count);
    char name[600];
    for (uint32_t i = 0; i < count; ++i) {
        const char* entry = "";
        const bool whole = fields.ReadString(&entry);
        if (i == 1) {
            // The ring shadow picture of the rings in play; the name in the file is a placeholder.
            std::snprintf(name, sizeof(name), "%s-%i", prefix, radiiWanted - 1);
            auto* picture = new Image();
            picture->LoadChecked(name);
            wheel->AddPicture(picture);
            continue;
        }
        // The payload holds no further name (it ended, or its last name has no end): a count
        // larger than the names given stops here rather than counting on for nothing.
        if (!whole && i >= 2)
            break;
        if (entry[0] == '\0') {
            // Past the end of the names every later entry is an empty one: nothing more to add.
            if (fields.Remaining() == 0 && i >= 2)
                break;
            continue;
        }
        std::snprintf(name, sizeof(name), "%s%s", prefix, entry);
        auto* picture = new Image();
        // Entry 2 is the picture the kind composes the cells into; it starts empty.
        if (i != 2)
            picture->LoadChecked(name);
        wheel->AddPicture(picture);
    }
}

void LoadLayout(Wheel* wheel, const uint8_t* record, int radiiWanted, const char* path)
{
    ChunkFields fields(record);
    uint32_t sectors = 0;
    uint32_t radiusCount = 0;
    if (!fields.ReadU32(&sectors) || !fields.ReadU32(&radiusCount))
        Corrupt(path);
    if (sectors < 1 || sectors > kMaxSectors || radiusCount < 2 || radiusCount > kMaxRadii ||
        fields.Remaining() < 4 * (static_cast<size_t>(sectors) + radiusCount))
        Corrupt(path);

    wheel->radii.clear();
    for (uint32_t j = 0; j < radiusCount; ++j) {
        int32_t radius = 0;
        fields.ReadI32(&radius);
        if (radius < 1 || radius > kMaxRadius || (j > 0 && radius <= wheel->radii.back()))
            Corrupt(path);
        wheel->radii.push_back(radius);
    }
    wheel->angles.clear();
    for (uint32_t i = 0; i < sectors; ++i) {
        float angle = 0.0f;
        fields.ReadF32(&angle);
        if (!std::isfinite(angle) || std::fabs(angle) > kMaxAngle || (i > 0 && angle <= wheel->angles.back()))
            Corrupt(path);
        wheel->angles.push_back(angle);
    }
    const float end = wheel->angles[0] + kTwoPiFloat;
    // The sectors must not overlap the first one again after a full turn.
    if (wheel->angles.back() >= end)
        Corrupt(path);
    wheel->angles.push_back(end);

    const int played = radiiWanted >= 1 && static_cast<uint32_t>(radiiWanted) <= radiusCount
                           ? radiiWanted
                           : static_cast<int>(radiusCount);
    if (played < 2)
        Corrupt(path);
    wheel->Build(static_cast<int>(sectors), played - 1, kWheelSize);
}

void BuildAnchors(Wheel* wheel, const std::vector<CornerPoint>& corners)
{
    wheel->anchors.assign(static_cast<size_t>(wheel->sectorCount) * wheel->ringCount * 4, {kNoAnchor, kNoAnchor});
    for (int s = 0; s < wheel->sectorCount; ++s) {
        for (int j = 0; j < wheel->ringCount; ++j) {
            for (uint32_t k = 1; k <= 4; ++k) {
                for (const CornerPoint& point : corners) {
                    if (point.corner != k || wheel->RingAt(point.x, point.y) != j ||
                        wheel->SectorAtPoint(point.x, point.y) != s)
                        continue;
                    wheel->anchors[(static_cast<size_t>(s) * wheel->ringCount + j) * 4 + k - 1] = {point.x, point.y};
                    break;
                }
            }
        }
    }
}

}  // namespace

bool Wheel::LoadTtl(const char* path, int radiiWanted, const char* prefix)
{
    ChunkReader reader;
    if (!reader.LoadFile(path))
        return false;

    std::vector<CornerPoint> corners;
    bool laidOut = false;
    while (const uint8_t* record = reader.Next()) {
        switch (ChunkType(record)) {
        case kPictureChunk:
            LoadPictures(this, record, radiiWanted, prefix);
            break;
        case kLayoutChunk:
            // A second layout would rebuild a wheel whose cells may already be referred to.
            if (laidOut)
                Corrupt(path);
            LoadLayout(this, record, radiiWanted, path);
            laidOut = true;
            break;
        case kCornerChunk: {
            ChunkFields fields(record);
            CornerPoint point{};
            if (!fields.ReadI32(&point.x) || !fields.ReadI32(&point.y) || !fields.ReadU32(&point.corner))
                Corrupt(path);
            corners.push_back(point);
            break;
        }
        default:
            break;
        }
    }
    // Without its layout the wheel has no sectors for the balls to kick.
    if (!laidOut)
        Corrupt(path);
    BuildAnchors(this, corners);
    return true;
}
