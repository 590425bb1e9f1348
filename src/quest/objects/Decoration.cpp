/*
 * Keeps a still picture and puts it on the quest screen's draw list at each Update. It is filled
 * either from a file record, looking its animation up in the catalogue, or by Setup, which takes
 * over an animation that already exists.
 */
#include "quest/objects/Decoration.h"

#include "image/Sprite.h"
#include "quest/QuestHost.h"
#include "quest/objects/AnimationCatalogue.h"

Decoration::Decoration(const DecorationRecord& record)
    : x(record.x), y(record.y), layer(record.layer), frame(record.frame), spritePath(record.sprite),
      order(record.order)
{
    name = record.name;
    animation = AnimationFromReference(CurrentQuestScreen->Catalogue(), spritePath.c_str());
}

Decoration::~Decoration()
{
    delete animation;
}

void Decoration::Setup(int atX, int atY, uint8_t atLayer, uint32_t atFrame, SpriteAnimation* takenAnimation,
                       const std::string& path, uint8_t atOrder)
{
    x = atX;
    y = atY;
    layer = atLayer;
    frame = atFrame;
    delete animation;
    animation = takenAnimation;
    spritePath = path;
    order = atOrder;
}

void Decoration::Update()
{
    if (!animation || animation->pairs.count == 0)
        return;
    const int last = animation->pairs.count - 1;
    // With 5 frames, a stored frame 9 becomes 4. The unsigned comparison keeps huge values from
    // turning negative.
    const int index = frame > static_cast<uint32_t>(last) ? last : static_cast<int>(frame);
    CurrentQuestScreen->AddDrawEntry(animation->pairs[index]->frame, x, y, layer, order);
}
