/*
 * Cuts a picture strip into frames of equal height and plays them back as timed sequences. Load
 * reads the pixels and the parameter block, checks the block, then fills the frame list.
 * GetAnimation later reads the same block to build pairs of frame and duration, relying on Load
 * for the index checks, and FrameAt picks a pair by time. Animations borrow the Sprite's images
 * and count themselves in its animationCount, so delete them before the Sprite is deleted or
 * loaded again.
 */
#include "image/Sprite.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "base/FatalCheck.h"
#include "base/ParamTree.h"
#include "image/ColorMatch.h"
#include "image/ImageFiles.h"
#include "image/ImageFolders.h"
#include "image/Rle.h"

namespace {

// Frame indices of a block and of every group in it must name existing frames. Blocks may be
// shared by several parents in a tree; each is checked once, or a deep chain of shared blocks
// would be walked along every one of its paths.
void CheckFrameIndices(const ParamBlock* group, int frameCount, const char* spriteName,
                       std::unordered_set<const ParamBlock*>* checked)
{
    if (!checked->insert(group).second)
        return;
    for (int i = 0; i < group->Count(); ++i) {
        const OneParam* entry = group->Entry(i);
        if (entry->Type() == kParamBlock) {
            CheckFrameIndices(entry->MustParamBlock(), frameCount, spriteName, checked);
        } else if (entry->Type() == kParamInt && entry->Name()[0] == '\0') {
            const int index = entry->MustInt();
            FatalCheck(index >= 0 && index < frameCount, "Sprite %s: frame %d outside 0..%d", spriteName, index,
                       frameCount - 1);
        }
    }
}

// Rows [top, top + rows) of a surface strip as a frame of its own.
Image* CutSurfaceBand(const Image& strip, int top, int rows, bool hasKey, uint32_t key)
{
    auto* frame = new Image;
    // Without a surface the frame is still returned and added, so the list keeps one entry per
    // index and the indices checked in Load stay in range.
    if (!frame->CreateSurface(strip.width, rows))
        return frame;
    frame->surface->Blit(0, 0, *strip.surface, Rect{0, top, strip.width, top + rows}, false);
    if (hasKey)
        SetColorKeyRGB(frame->surface, key);
    if (strip.alpha) {
        const size_t bytes = static_cast<size_t>(strip.width) * rows;
        frame->alpha = new uint8_t[bytes];
        std::memcpy(frame->alpha, strip.alpha + static_cast<size_t>(top) * strip.width, bytes);
    }
    return frame;
}

}  // namespace

Sprite::~Sprite()
{
    frames.Clear();
    delete[] block;
    delete[] name;
}

bool Sprite::Load(const char* spriteName, bool mustExist)
{
    AssignString(&name, spriteName);
    frames.Clear();
    delete[] block;
    block = nullptr;
    blockSize = 0;

    char path[300];
    std::snprintf(path, sizeof(path), "%s%s.png", GetImageFolder(), spriteName);
    // Owned here until the frames take it: a fatal check below may unwind through this function
    // when a handler is set.
    auto strip = std::make_unique<Image>();
    bool hasKey = false;
    uint32_t key = 0;
    LoadPngAnim(strip.get(), path, &block, &blockSize, &hasKey, &key);
    if (!strip->HasPixels() && !strip->alpha) {
        std::snprintf(path, sizeof(path), "%s%s.rle", GetImageFolder(), spriteName);
        strip->LoadRle(path, &block, &blockSize);
    }
    if (!strip->HasPixels() && !strip->alpha) {
        FatalCheck(!mustExist, "Cannot load: %s", path);
        return false;
    }
    if (!block) {
        frames.Add(strip.release());
        return true;
    }

    const ParamBlock* root = CheckParamTree(block, blockSize, path);
    const OneParam* countEntry = FindParam(root, "N");
    const int n = countEntry ? countEntry->MustInt() : 0;
    // A missing "N" counts as 0 and fails here. The upper limit keeps bandRows at 1 or more.
    FatalCheck(n >= 1 && n <= strip->height, "Sprite %s: frame count N=%d outside 1..%d", spriteName, n, strip->height);
    std::unordered_set<const ParamBlock*> checked;
    CheckFrameIndices(root, n, spriteName, &checked);
    // The division drops the remainder: a strip 100 rows high with N = 3 gives frames of 33 rows,
    // and the last row belongs to none.
    const int bandRows = strip->height / n;
    if (strip->IsRle()) {
        const int bytes = BytesPerPixel(strip->RleLayout());
        const uint8_t* band = strip->rleData;
        for (int i = 0; i < n; ++i) {
            // Encoded rows can differ in length, so a band's start is found only by walking the
            // one before it. With equal source and target pixel sizes the converted size is the
            // stored size, which serves both for the copy and for the step to the next band.
            const size_t size = RleConvertedSize(band, strip->width, bandRows, bytes, bytes);
            uint8_t* copy = new uint8_t[size];
            std::memcpy(copy, band, size);
            band += size;
            auto* frame = new Image;
            frame->AttachRleData(strip->width, bandRows, copy, size);
            frame->flags = strip->flags;
            frames.Add(frame);
        }
    } else {
        for (int i = 0; i < n; ++i)
            frames.Add(CutSurfaceBand(*strip, i * bandRows, bandRows, hasKey, key));
    }
    return true;
}

bool Sprite::LoadOrImage(const char* spriteName)
{
    if (Load(spriteName, false))
        return true;
    auto* picture = new Image;
    // Load has left the list empty, so this becomes frame 0. It is added before loading, so the
    // Sprite holds it even when the loading fails.
    frames.Add(picture);
    return picture->LoadChecked(spriteName);
}

SpriteAnimation* Sprite::GetAnimation(const char* path)
{
    if (frames.count == 0)
        return nullptr;
    if (!block) {
        if (path[0] != '\0')
            return nullptr;
        auto* animation = new SpriteAnimation(this);
        animation->Append(0.01f, frames[0]);
        return animation;
    }
    const ParamBlock* group = reinterpret_cast<const ParamBlock*>(block);
    if (path[0] != '\0') {
        const OneParam* entry = FindParam(group, path);
        if (!entry)
            return nullptr;
        group = ParamEntryBlock(entry);
    }
    // A "t" acts by position. The entries t = 1, 0, 1, t = 3, 2 give frame 0 one second, frame 1
    // three seconds because the second "t" rewrites the latest pair, and frame 2 one second again.
    auto* animation = new SpriteAnimation(this);
    float defaultDuration = 0.0f;
    for (int i = 0; i < group->Count(); ++i) {
        const OneParam* entry = group->Entry(i);
        const bool number = entry->Type() == kParamFloat || entry->Type() == kParamInt;
        if (number && std::strcmp(entry->Name(), "t") == 0) {
            const float t = entry->Type() == kParamFloat ? entry->MustFloat() : static_cast<float>(entry->MustInt());
            if (animation->pairs.count == 0)
                defaultDuration = t;
            else
                animation->pairs[animation->pairs.count - 1]->duration = t;
        } else if (entry->Type() == kParamInt && entry->Name()[0] == '\0') {
            animation->Append(defaultDuration, frames[entry->MustInt()]);
        }
    }
    // Append summed the durations as first given, but a later "t" changes them, so the sum is
    // taken afresh: 5 in the example above, not 3.
    animation->total = 0.0f;
    for (SpriteFrame* pair : animation->pairs)
        animation->total += pair->duration;
    return animation;
}

void Sprite::FrameSize(int* width, int* height) const
{
    *width = frames.count > 0 ? frames[0]->width : 0;
    *height = frames.count > 0 ? frames[0]->height : 0;
}

SpriteAnimation::SpriteAnimation(Sprite* owner) : sprite(owner)
{
    ++sprite->animationCount;
}

SpriteAnimation::~SpriteAnimation()
{
    --sprite->animationCount;
}

void SpriteAnimation::Append(float duration, Image* frame)
{
    pairs.Add(new SpriteFrame{duration, frame});
    total += duration;
}

// Scales t by speed, then subtracts durations until the remainder fits. With durations 1, 2, 1 and
// speed 1, looping t = 5 wraps to 1 and gives index 1; t = -1 wraps to 3 and gives index 2.
int SpriteAnimation::FrameIndexAt(double t, bool loop) const
{
    if (total == 0.0f || pairs.count == 0)
        return 0;
    double u = speed * t;
    if (loop) {
        u = std::fmod(u, static_cast<double>(total));
        if (u < 0)
            u += total;
    } else {
        u = u < 0 ? 0 : (u > total ? total : u);
    }
    for (int i = 0; i < pairs.count; ++i) {
        if (u < pairs[i]->duration)
            return i;
        u -= pairs[i]->duration;
    }
    return pairs.count - 1;
}

Image* SpriteAnimation::FrameAt(double t, bool loop) const
{
    if (total == 0.0f || pairs.count == 0)
        return nullptr;
    return pairs[FrameIndexAt(t, loop)]->frame;
}

void SpriteAnimation::FrameSize(int* width, int* height) const
{
    sprite->FrameSize(width, height);
}

SpriteAnimation* SpriteAnimation::Clone() const
{
    auto* copy = new SpriteAnimation(sprite);
    // The pairs are copied, so durations can differ between the two animations, while the images
    // stay shared with the Sprite.
    for (SpriteFrame* pair : pairs)
        copy->pairs.Add(new SpriteFrame{*pair});
    copy->total = total;
    copy->speed = speed;
    return copy;
}
