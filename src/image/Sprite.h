#pragma once

#include <cstdint>

#include "base/DynArray.h"
#include "image/Image.h"

class SpriteAnimation;

// An animated picture: one file holding every frame stacked from top to bottom (a ".png" whose
// "ANIM" chunk, or an ".rle" whose header, carries the parameter block) and the block that
// says how many frames there are ("N") and how they form named animations. In a block, an
// unnamed int appends a frame index, "t" sets the default frame time before the first index
// and the time of the latest frame after one, and a nested block is a further animation
// addressed by its name (dotted for nested groups). The root block is the animation "".
// The Sprite must outlive every animation made from it.
class Sprite {
public:
    Sprite() = default;
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Loads "<image folder><name>.png", else ".rle", and cuts it into frames. A missing picture is
    // the fatal check "Cannot load: %s" with mustExist, else false. A block without a frame count
    // between 1 and the picture height, or with a frame index outside the frames, is a fatal
    // check naming the sprite.
    bool Load(const char* spriteName, bool mustExist);
    // Load, or else a plain picture of that name (fatal when missing too) as the only frame.
    bool LoadOrImage(const char* spriteName);
    // A new animation (the caller deletes it) for a group path, "" for the root; null when the
    // group does not exist. A Sprite without a block has only "": frame 0 for 0.01 s.
    SpriteAnimation* GetAnimation(const char* path);
    // Size of frame 0; 0 x 0 without frames.
    void FrameSize(int* width, int* height) const;

    int animationCount = 0;
    DynArray<Image> frames{32, true};
    uint8_t* block = nullptr;
    uint32_t blockSize = 0;
    char* name = nullptr;
};

struct SpriteFrame {
    float duration;  // seconds
    Image* frame;    // one of the Sprite's frames
};

// A sequence of frames with durations, asked for the frame to show at a time.
class SpriteAnimation {
public:
    explicit SpriteAnimation(Sprite* owner);
    ~SpriteAnimation();
    SpriteAnimation(const SpriteAnimation&) = delete;
    SpriteAnimation& operator=(const SpriteAnimation&) = delete;

    // The frame at time t seconds (scaled by speed): looping wraps t into the total, negative
    // times included; otherwise t is clamped to [0, total]. Null when the total is 0.
    Image* FrameAt(double t, bool loop) const;
    // The same rule giving the pair's index (0 when the total is 0).
    int FrameIndexAt(double t, bool loop) const;
    void FrameSize(int* width, int* height) const;
    SpriteAnimation* Clone() const;

    void Append(float duration, Image* frame);

    DynArray<SpriteFrame> pairs{5, true};
    float total = 0.0f;
    float speed = 1.0f;
    Sprite* sprite;
};
