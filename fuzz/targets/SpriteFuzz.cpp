// Sprites: a ".png" with its "ANIM" block or an ".rle" with its header block, cut into frames;
// then every animation the block names played at several times, looping and not.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/ParamTree.h"
#include "image/ImageFolders.h"
#include "image/Sprite.h"
#include "support/FuzzTarget.h"

namespace {

constexpr int kMaxAnimations = 64;

void Play(SpriteAnimation* animation)
{
    const double times[] = {-1.5, 0.0, 0.004, 0.25, 1.0, 7.3, 1e9};
    for (double t : times) {
        (void)animation->FrameAt(t, true);
        (void)animation->FrameAt(t, false);
        (void)animation->FrameIndexAt(t, true);
    }
    int width = 0, height = 0;
    animation->FrameSize(&width, &height);
    delete animation->Clone();
}

// The animations are the nested blocks, addressed by dotted names.
void PlayGroups(Sprite* sprite, const ParamBlock* block, const std::string& path, int* played)
{
    for (int i = 0; i < block->Count() && *played < kMaxAnimations; ++i) {
        const OneParam* entry = block->Entry(i);
        if (entry->Type() != kParamBlock)
            continue;
        const std::string name = path.empty() ? entry->Name() : path + "." + entry->Name();
        ++*played;
        if (SpriteAnimation* animation = sprite->GetAnimation(name.c_str())) {
            Play(animation);
            delete animation;
        }
        PlayGroups(sprite, ParamEntryBlock(entry), name, played);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzTarget();
    SetImageFolder(ScratchFolder().c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The loader tries ".png" first: only one of the two is there.
    const bool png = size >= 4 && std::memcmp(data, "\x89PNG", 4) == 0;
    std::remove((ScratchFolder() + (png ? "in.rle" : "in.png")).c_str());
    WriteScratchFile(png ? "in.png" : "in.rle", data, size);
    RunLoad([&] {
        Sprite sprite;
        if (!sprite.Load("in", false))
            return;
        int width = 0, height = 0;
        sprite.FrameSize(&width, &height);
        if (SpriteAnimation* root = sprite.GetAnimation("")) {
            Play(root);
            delete root;
        }
        delete sprite.GetAnimation("no.such.group");
        if (sprite.block) {
            int played = 0;
            PlayGroups(&sprite, CheckParamTree(sprite.block, sprite.blockSize, "in"), "", &played);
        }
    });
    return 0;
}
