/*
 * Runs a box from click to removal. Setup settles its content and finds its hot spot and way
 * points; OnClick or ActAt then sends the wolf and marks the item as approached. Update waits
 * until the wolf has arrived and calls Act once, which leaves a pending action with the quest
 * screen. Take carries out the effect of the content, and LeaveRemains turns the box into
 * decorations and removes the item. The flags active, approaching and processed carry this
 * sequence from frame to frame.
 */
#include "quest/objects/Item.h"

#include <cstdlib>

#include "base/FatalCheck.h"
#include "base/GameClock.h"
#include "base/GameValues.h"
#include "base/PathParts.h"
#include "base/Random.h"
#include "base/Saturate.h"
#include "image/Sprite.h"
#include "quest/DrawList.h"
#include "quest/QuestHost.h"
#include "quest/effects/BonusLifeFlight.h"
#include "quest/effects/TimedSprite.h"
#include "quest/objects/AnimationCatalogue.h"
#include "quest/objects/Decoration.h"
#include "quest/objects/HotSpot.h"
#include "quest/room/QuestRoom.h"
#include "quest/wolf/WalkGraph.h"
#include "quest/wolf/Wolf.h"
#include "sound/SoundScript.h"
#include "sound/VolumeLaw.h"

namespace {

// 1 / 32767 as the nearest float: the generator's draw scaled to 0 .. 1.
constexpr float kRandomScale = 3.0518509e-5f;
// Hearts the heart row shows at most.
constexpr int kMaxHearts = 8;
// A bonus life taken with full hearts shows its heart this much higher in the open box.
constexpr int kRaisedHeart = 10;
constexpr double kFlightSeconds = 2.0;

}  // namespace

Item::Item(const ItemRecord& record)
    : boxOffsetX(record.boxOffsetX), boxOffsetY(record.boxOffsetY), hotSpotReference(record.hotSpot),
      spritePath(record.sprite), wolfAction(record.wolfAction), firstWayPointIndex(record.firstWayPoint),
      secondWayPointIndex(record.secondWayPoint), spare(record.spare), content(record.content),
      stateBits(record.state), saveSlot(record.saveSlot)
{
    ReadBase(record.outline);
    AnimationCatalogue* catalogue = CurrentQuestScreen->Catalogue();
    boxAnimation = AnimationFromReference(catalogue, spritePath.c_str());
    if (boxAnimation) {
        // The front is the group "front" of the same sprite as the box, so the box's own group is
        // cut from the reference first. An item without a box gets no front.
        if (Sprite* sprite = catalogue->Get(FileNamePart(spritePath.c_str()).c_str()))
            frontAnimation = sprite->GetAnimation("front");
    }
    // "wolf.take" gives "take"; without a dot the name stays empty.
    const size_t dot = wolfAction.find('.');
    if (dot != std::string::npos)
        wolfAnimationName = wolfAction.substr(dot + 1);
}

Item::~Item()
{
    delete boxAnimation;
    delete frontAnimation;
    delete contentAnimation;
}

ItemRecord Item::Record() const
{
    ItemRecord record;
    record.outline = WriteBase();
    record.hotSpot = hotSpotReference;
    record.sprite = spritePath;
    record.firstWayPoint = firstWayPointIndex;
    record.spare = spare;
    record.boxOffsetX = boxOffsetX;
    record.boxOffsetY = boxOffsetY;
    // Only a save box keeps its content: every other one is drawn again on loading.
    record.content = content == kContentSaveBox ? kContentSaveBox : kContentUndrawn;
    record.state = stateBits;
    record.wolfAction = wolfAction;
    record.saveSlot = saveSlot;
    record.secondWayPoint = secondWayPointIndex;
    return record;
}

// Scales r to the range from 0 to the sum of the weights, where the lower part belongs to the
// bonus life. With both weights 1, r = 16383 gives about 0.99997 and a bonus life, while r = 16384
// gives about 1.00003 and an explosion.
ItemContent Item::ContentFor(int r, float explosionWeight, float bonusLifeWeight)
{
    const float sum = explosionWeight + bonusLifeWeight;
    const float drawn = static_cast<float>(r) * sum * kRandomScale;
    return drawn < bonusLifeWeight ? kContentBonusLife : kContentExplosion;
}

void Item::Setup()
{
    QuestHost* screen = CurrentQuestScreen;
    // The order decides which rule wins: a random draw fills in undrawn content, the name "save"
    // overrides it, and the end room overrides both. The content's sprite is looked up further
    // down, so it must be settled by then.
    if (content == kContentUndrawn)
        content = ContentFor(CrtRand(), screen->ExplosionWeight(), screen->BonusLifeWeight());
    if (name == "save")
        content = kContentSaveBox;
    if (room->endRoom)
        content = kContentTreat;

    QuestObject* spot = screen->FindQuestObject(hotSpotReference.c_str());
    hotSpot = nullptr;
    if (spot && spot->Kind() == kHotSpotKind)
        hotSpot = static_cast<HotSpot*>(spot);
    else if (spot)
        DebugPrint("Item %s: %s is no hot spot, ignored", name.c_str(), hotSpotReference.c_str());

    delete contentAnimation;
    contentAnimation = nullptr;
    if (Sprite* sprite = screen->ContentSprite(content))
        contentAnimation = sprite->GetAnimation("");

    if (!outline.empty()) {
        positionX = outline[0].x;
        positionY = outline[0].y;
        layer = outline[0].layer;
    }
    firstWayPoint = room->WayPointAt(firstWayPointIndex);
    secondWayPoint = room->WayPointAt(secondWayPointIndex);
}

bool Item::BeginApproach()
{
    if (GetLives() <= 0 || approaching)
        return false;
    active = true;
    approaching = true;
    // The callers go on to read outline.back(), which needs at least one point.
    return !outline.empty();
}

void Item::OnClick()
{
    if (!BeginApproach())
        return;
    Wolf* wolf = CurrentQuestScreen->QuestWolf();
    const WayPoint* w = wolf->currentWayPoint;
    // Just the horizontal distance counts. With the wolf at x = 100, the first point at 300 and
    // the second at 50, the distances are 200 and 50, so the second is chosen; a tie goes to the
    // first.
    const bool secondCloser = secondWayPoint && firstWayPoint && w &&
                              std::abs(secondWayPoint->x - w->x) < std::abs(firstWayPoint->x - w->x);
    if (secondWayPoint && (!firstWayPoint || secondCloser)) {
        wolf->WalkTo(secondWayPoint);
        wolf->SetPendingFacing(1);
    } else if (firstWayPoint) {
        wolf->WalkTo(firstWayPoint);
        wolf->SetPendingFacing(2);
    } else {
        // With no way point of its own, the item sends the wolf toward the last outline point.
        // Update then accepts wherever the wolf comes to rest.
        wolf->WalkToNearest(outline.back().x, outline.back().y);
    }
}

void Item::ActAt(WayPoint* wayPoint)
{
    if (!BeginApproach())
        return;
    Wolf* wolf = CurrentQuestScreen->QuestWolf();
    // The facing values must match those in OnClick: 1 for the second way point, 2 for the first.
    int facing;
    if (wayPoint == secondWayPoint) {
        facing = 1;
    } else if (wayPoint == firstWayPoint) {
        facing = 2;
    } else {
        wolf->WalkToNearest(outline.back().x, outline.back().y);
        return;
    }
    wolf->WalkTo(wayPoint);
    wolf->SetPendingFacing(facing);
}

// Centres the frame on the item's position plus the box offset. At position 200 with offset 5, a
// frame 51 wide starts at 200 + 5 - 25 = 180. The sum is made in 64 bits because positions and
// offsets come from the file and could overflow an int.
void Item::BoxCorner(SpriteAnimation* animation, int* x, int* y) const
{
    int w = 0;
    int h = 0;
    animation->FrameSize(&w, &h);
    *x = Saturated(int64_t{positionX} + boxOffsetX - w / 2);
    *y = Saturated(int64_t{positionY} + boxOffsetY - h / 2);
}

// The content is centred on the position itself; the box offset does not move it. Callers must
// have checked contentAnimation for null.
void Item::ContentCorner(int* x, int* y) const
{
    int w = 0;
    int h = 0;
    contentAnimation->FrameSize(&w, &h);
    *x = Saturated(int64_t{positionX} - w / 2);
    *y = Saturated(int64_t{positionY} - h / 2 - (content == kContentBonusLife && (stateBits & kOpened) ? kRaisedHeart : 0));
}

void Item::DrawBox(SpriteAnimation* animation, uint8_t order)
{
    if (!animation || animation->pairs.count == 0)
        return;
    const int frame = (stateBits & kOpened) ? animation->pairs.count - 1 : 0;
    int x = 0;
    int y = 0;
    BoxCorner(animation, &x, &y);
    CurrentQuestScreen->AddDrawEntry(animation->pairs[frame]->frame, x, y, layer, order);
}

void Item::DrawContent()
{
    // An explosion is not shown in the box; Take shows it as an effect.
    if (!contentAnimation || content == kContentExplosion)
        return;
    int x = 0;
    int y = 0;
    ContentCorner(&x, &y);
    CurrentQuestScreen->AddDrawEntry(contentAnimation->FrameAt(GameTime(), true), x, y, layer, kOrderContent);
}

void Item::Draw()
{
    DrawBox(boxAnimation, kOrderBox);
    // Closed boxes hide their content, while an item without a box shows it from the start.
    if (!boxAnimation || (stateBits & kOpened))
        DrawContent();
    DrawBox(frontAnimation, kOrderFront);
}

void Item::Update()
{
    if (outline.empty())
        return;
    if (!active) {
        Draw();
        return;
    }
    Wolf* wolf = CurrentQuestScreen->QuestWolf();
    // Both tests are needed: the wolf must have finished moving and be back in its waiting state
    // before arrival is judged.
    if (approaching && (wolf->IsBusy() || wolf->state != kWolfWaiting)) {
        Draw();
        return;
    }
    // An item with no way points skips this test, since there is no place to compare with.
    if ((firstWayPoint || secondWayPoint) && wolf->currentWayPoint != firstWayPoint &&
        wolf->currentWayPoint != secondWayPoint) {
        // The wolf was sent elsewhere before it arrived.
        active = false;
        approaching = false;
        Draw();
        return;
    }
    // Runs on the first frame after arrival, so arrivalTime is set once per approach. Take
    // measures the time passed from it.
    if (approaching) {
        approaching = false;
        arrivalTime = GameTime();
    }
    Draw();
    if (processed)
        return;
    // Set before Act so that the following frames do not request the action again while the wolf
    // is still playing it. Take clears it.
    processed = true;
    Act();
}

void Item::Act()
{
    QuestHost* screen = CurrentQuestScreen;
    if (content == kContentSaveBox) {
        // A save box is not consumed, so its approach ends here and it is handed over as a save
        // item, not as one to be taken.
        active = false;
        approaching = false;
        screen->ClearPending();
        screen->SetPendingSaveItem(this);
    } else if (room->endRoom) {
        screen->SetPendingItem(this, kWolfBeginWait, "eat");
        // The treat is eaten: nothing of it is drawn any more.
        delete contentAnimation;
        delete frontAnimation;
        delete boxAnimation;
        // The null pointers make the draw methods skip the treat, keep the destructor from freeing
        // twice, and leave LeaveRemains with no box to turn into a decoration.
        contentAnimation = nullptr;
        frontAnimation = nullptr;
        boxAnimation = nullptr;
    } else if (content == kContentExplosion) {
        screen->SetPendingItem(this, kWolfBlownBack, wolfAnimationName.c_str());
    } else {
        // With 8 hearts or more there is no joy animation, matching Take, which then leaves the
        // bonus life in the box.
        screen->SetPendingItem(this, GetLives() < kMaxHearts ? kWolfJoy : kWolfBeginWait, wolfAnimationName.c_str());
    }
}

void Item::Take()
{
    // The flags are reset before the content is looked at, because a bonus life refused at full
    // hearts leaves the item in the room. A later click can then start the whole approach again.
    processed = false;
    active = false;
    approaching = false;
    const double t = GameTime() - arrivalTime;
    QuestHost* screen = CurrentQuestScreen;
    switch (content) {
    case kContentTreat:
        screen->StartFameCountdown();
        break;
    case kContentBonusLife:
        if (GetLives() >= kMaxHearts) {
            // No room in the heart row: the box stays open with its heart, to be taken later.
            stateBits |= kOpened;
            return;
        }
        if (contentAnimation) {
            int x = 0;
            int y = 0;
            ContentCorner(&x, &y);
            // The effect gets a clone, because the item's own animation is deleted with the item.
            // The time since arrival is passed along with the flight's length of 2 seconds.
            screen->AddEffect(new BonusLifeFlight(x, y, layer, contentAnimation->Clone(), t, kFlightSeconds));
        }
        break;
    case kContentExplosion:
        // The burst is requested while the life count still includes the heart being lost.
        screen->BurstLastHeart();
        AddLives(-1);
        if (contentAnimation) {
            int x = 0;
            int y = 0;
            ContentCorner(&x, &y);
            auto* blast = new TimedSprite;
            blast->Setup(static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f, contentAnimation->Clone(),
                         kLayerEverywhere, kOrderExplosion);
            screen->AddEffect(blast);
            PlayNamedSound("explosion", PanFromX(x));
        }
        break;
    default:
        break;
    }
    LeaveRemains();
}

DecorationRecord Item::RemainOf(SpriteAnimation* animation, const std::string& path, uint8_t order) const
{
    int x = 0;
    int y = 0;
    BoxCorner(animation, &x, &y);
    // The remains show the opened box: 5 frames give index 4. Without the test for zero, -1 would
    // become a huge unsigned index.
    const uint32_t last = animation->pairs.count > 0 ? static_cast<uint32_t>(animation->pairs.count - 1) : 0;
    return DecorationRecord{"", path, x, y, layer, last, order};
}

std::vector<DecorationRecord> Item::RemainsRecords() const
{
    std::vector<DecorationRecord> remains;
    // After an explosion nothing stays behind, so the box animations remain the item's and are
    // freed by its destructor.
    if (!boxAnimation || content == kContentExplosion)
        return remains;
    remains.push_back(RemainOf(boxAnimation, spritePath, kOrderBox));
    // For a sprite "box" the path becomes "box.front", which AnimationFromReference can resolve
    // again when the decoration is loaded from a saved game.
    if (frontAnimation)
        remains.push_back(RemainOf(frontAnimation, spritePath + ".front", kOrderFront));
    return remains;
}

void Item::LeaveRemains()
{
    // The opened box and its front become decorations that take over the item's animations.
    const std::vector<DecorationRecord> remains = RemainsRecords();
    // Must keep the order of RemainsRecords, box first and front second, because the loop pairs
    // both lists by index.
    SpriteAnimation* taken[2] = {boxAnimation, frontAnimation};
    for (size_t i = 0; i < remains.size(); ++i) {
        const DecorationRecord& r = remains[i];
        auto* decoration = new Decoration;
        decoration->room = room;
        decoration->Setup(r.x, r.y, r.layer, r.frame, taken[i], r.sprite, r.order);
        room->decorations.Add(decoration);
    }
    // The decorations own these animations now; a pointer kept here would be deleted a second time
    // by the item's destructor.
    if (remains.size() > 0)
        boxAnimation = nullptr;
    if (remains.size() > 1)
        frontAnimation = nullptr;
    QuestHost* screen = CurrentQuestScreen;
    // The hot spot goes with the item, or the empty place would still react to the pointer.
    if (hotSpot)
        screen->RemoveQuestObject(hotSpot);
    // This comes last: no member is used after it, neither here nor in Take.
    screen->RemoveQuestObject(this);
}
