/*
 * Runs the quest screen frame by frame: it sets up and tears down the shared state, draws, and
 * turns keys and pending requests into actions. Frame updates the room, the wolf and the effects,
 * draws, then offers the mouse to the room before the wolf. Doors and save boxes do not act at
 * once: a pending pointer is set through QuestHost and a step near the end of the frame carries it
 * out. Closing is a flag that Frame tests after calls that may raise it, because the screen must
 * not be deleted inside its own frame.
 */
#include "quest/QuestScreen.h"

#include <cmath>

#include "base/Angles.h"
#include "base/GameClock.h"
#include "base/GameValues.h"
#include "base/Input.h"
#include "display/Display.h"
#include "draw/BitmapFont.h"
#include "draw/MouseCursor.h"
#include "image/ColorMatch.h"
#include "image/DrawImage.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "platform/Keys.h"
#include "quest/effects/QuestEffect.h"
#include "quest/objects/Door.h"
#include "quest/objects/Item.h"
#include "quest/room/QuestRoom.h"
#include "quest/wolf/Wolf.h"
#include "sound/MusicStreamer.h"
#include "sound/SoundBank.h"
#include "sound/SoundScript.h"
#include "ui/DigitCounter.h"
#include "ui/QuestionBoxes.h"
#include "ui/ScreenPresenter.h"

QuestHost* CurrentQuestScreen = nullptr;

namespace {

constexpr double kPi = kTwoPi / 2;
// How long the score counter holds still after a puzzle before it rolls to the new score.
constexpr double kScoreHoldSeconds = 0.5;

// The absolute difference of two directions, 0 .. pi.
double AngleDistance(double x)
{
    // A wrapped angle of 3 pi / 2 becomes -pi / 2 here and so a distance of pi / 2: the shorter
    // way round counts.
    double r = WrapAngle(x);
    if (r > kPi)
        r -= kTwoPi;
    return std::fabs(r);
}

}  // namespace

QuestScreen::QuestScreen() : wolf(nullptr)
{
    QueueMusicFade(0, 1000);
    SetImageFolder("ted\\");
    CurrentQuestScreen = this;
    SetScore(0);
    SetLives(3);
    SetBallReserve(4);
    wolf = new Wolf(this);
    bonusLifeSound = NewSoundChannel("bonus_life");
}

QuestScreen::~QuestScreen()
{
    delete openDoorCursor;
    delete wayPointCursor;
    if (bonusLifeSound) {
        SoundChannel::Stop(bonusLifeSound);
        SoundChannel::Release(bonusLifeSound);
        delete bonusLifeSound;
    }
    delete wolf;
    wolf = nullptr;
    // The background is the current room's picture, not the screen's own.
    background = nullptr;
    // The rooms' and the effects' animations come from the catalogue's sprites: they go first.
    rooms.Clear();
    effects.Clear();
    // The cursor may still show one of the animations gone now (a screen deleted without leaving
    // the quest, as in the tests).
    SoftwareCursor.SetAnimation(nullptr, false);
    if (CurrentQuestScreen == this)
        CurrentQuestScreen = nullptr;
}

void QuestScreen::LeaveQuest()
{
    SoftwareCursor.SetAnimation(nullptr, false);
    SoftwareCursor.Show();
    SetImageFolder("bmp\\");
    SwitchMusic("wav\\menu_theme.mp+");
}

QuestRoom* QuestScreen::MakeSavedRoomCurrent(const char* shortName)
{
    currentRoom = rooms.count > 0 ? rooms[0] : nullptr;
    for (QuestRoom* room : rooms) {
        if (room->shortName == shortName) {
            currentRoom = room;
            break;
        }
    }
    return currentRoom;
}

const DynArray<WayPoint>& QuestScreen::WayPointsOf(QuestRoom* room)
{
    return room->wayPoints;
}

const char* QuestScreen::ShortNameOf(QuestRoom* room)
{
    return room->ShortName();
}

bool QuestScreen::IsEndRoom(QuestRoom* room)
{
    return room && room->endRoom;
}

bool QuestScreen::PointerOverTarget()
{
    return currentRoom && currentRoom->hover;
}

// pendingItem is left alone: it belongs to an action the wolf has already started and is settled
// by TakePendingItem.
void QuestScreen::ClearPending()
{
    pendingDoor = nullptr;
    pendingSaveItem = nullptr;
}

void QuestScreen::SetPendingItem(Item* item, int nextState, const char* actionName)
{
    wolf->StartAction(actionName);
    wolf->SetNextState(nextState);
    pendingItem = item;
}

void QuestScreen::TakePendingItem()
{
    if (!pendingItem)
        return;
    Item* item = pendingItem;
    // Cleared before the call, so nothing reached from Take finds the item still pending.
    pendingItem = nullptr;
    item->Take();
}

void QuestScreen::OpenPendingItem()
{
    if (pendingItem)
        pendingItem->MarkOpened();
}

// The delete comes last, after the owning room, the other rooms and the screen's own four pointers
// have let go. A further pointer to a quest object in this class needs its own test here, or it
// would dangle.
void QuestScreen::RemoveQuestObject(QuestObject* object)
{
    if (object->room)
        object->room->RemoveObject(object);
    for (QuestRoom* room : rooms)
        room->ForgetReferencesTo(object);
    if (pendingDoor == object)
        pendingDoor = nullptr;
    if (pendingItem == object)
        pendingItem = nullptr;
    if (pendingSaveItem == object)
        pendingSaveItem = nullptr;
    if (usedSaveBox == object)
        usedSaveBox = nullptr;
    delete object;
}

void QuestScreen::OnLinkPassed(WayLink* link)
{
    if (currentRoom)
        currentRoom->OnLinkPassed(link);
}

void QuestScreen::PauseRoomSounds()
{
    if (currentRoom)
        currentRoom->PauseSounds();
}

void QuestScreen::ResumeRoomSounds()
{
    if (currentRoom)
        currentRoom->ResumeSounds();
}

int QuestScreen::RoomIndexOf(const QuestRoom* room) const
{
    for (int i = 0; i < rooms.count; ++i)
        if (rooms[i] == room)
            return i;
    return -1;
}

Sprite* QuestScreen::ContentSprite(uint32_t content)
{
    switch (content) {
    case kContentBonusLife: return &heartSprite;
    case kContentExplosion: return &explosionSprite;
    case kContentSaveBox: return &saveSprite;
    case kContentTreat: return &endingSprite;
    default: return nullptr;
    }
}

QuestObject* QuestScreen::FindQuestObject(const char* reference) const
{
    if (!reference || !*reference)
        return nullptr;
    // Room, kind and name; parts after the third are ignored.
    std::string parts[3];
    // For "hall.door.gate" part ends at 2 with all three pieces filled; "hall.door" ends at 1 and
    // gives null.
    int part = 0;
    for (const char* c = reference; *c && part < 3; ++c) {
        if (*c == '.')
            ++part;
        else
            parts[part] += *c;
    }
    if (part < 2)
        return nullptr;
    for (const QuestRoom* room : rooms)
        if (room->shortName == parts[0])
            return room->FindObject(parts[1], parts[2]);
    return nullptr;
}

void QuestScreen::DrawSprites(Image* target)
{
    uint8_t* depth = nullptr;
    // The background's alpha plane serves as depth only when its size matches the target;
    // otherwise the list is drawn with a null depth.
    if (currentRoom && currentRoom->background.alpha && currentRoom->background.width == target->width &&
        currentRoom->background.height == target->height)
        depth = currentRoom->background.alpha;
    drawList.Draw(target, depth, this);
}

void QuestScreen::RedrawAll(Image* target)
{
    // A null target still lets the room, the wolf and the effects draw into a fresh list, but
    // paints neither the background nor the list.
    drawList.Clear();
    if (target && background)
        DrawImage(target->surface, background, 0, 0, nullptr);
    if (currentRoom)
        currentRoom->Draw();
    wolf->Draw();
    for (QuestEffect* effect : effects)
        effect->Draw();
    if (target)
        DrawSprites(target);
    WidgetScreen::RedrawAll(target);
    Presenter.AddRectToBoth(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
}

void QuestScreen::UpdateEffects()
{
    for (int i = 0; i < effects.count;) {
        QuestEffect* effect = effects[i];
        if (effect->Update()) {
            ++i;
            continue;
        }
        effects.RemoveAt(i);
        delete effect;
    }
}

int QuestScreen::Frame()
{
    // The runner deletes a closing screen before its next frame.
    if (CloseRequested())
        return 0;
    handled = false;
    if (!currentRoom) {
        FillRectColor(BackImage.surface, MakeColor(0x3c, 0x80, 0x1e), nullptr);
        const TextSize size = FontArial18.TextExtent("No window", -1);
        FontArial18.DrawText(BackImage.surface, "No window", MakeColor(255, 0, 0), (ScreenWidth - size.width) / 2,
                             (ScreenHeight - size.height) / 2, nullptr);
        Presenter.AddRect(ScreenRect.left, ScreenRect.top, ScreenRect.right, ScreenRect.bottom);
        return 0;
    }
    heartRow->SetCount(GetLives());
    currentRoom->Background();
    currentRoom->Update();
    wolf->Update();
    // Entering the end room or a closing request inside the wolf's walk ends the frame here.
    if (CloseRequested() || !currentRoom)
        return 0;
    UpdateEffects();
    scoreCounter->SetTarget(GetScore());
    DrawSprites(&BackImage);
    for (QuestEffect* effect : effects)
        if (effect->IsDrawn())
            effect->Draw();
    WidgetScreen::Frame();
    bursts.Update();
    currentRoom->HandleMouse();
    if (!handled)
        wolf->HandleClick();
    // The quest ends once the last heart has burst.
    if (bursts.IsEmpty() && GetLives() <= 0) {
        GameOver();
        return 0;
    }
    RunPendingDoor();
    if (CloseRequested())
        return 0;
    AskPendingSave();
    CountDownToFame();
    return 0;
}

// Spread over several frames: a call that finds the wolf idle raises its hand, later calls wait
// while it is busy, and the puzzle runs once the state is kWolfHandUp. pendingDoor stays set
// meanwhile, which also keeps StepByArrow from walking the wolf away.
void QuestScreen::RunPendingDoor()
{
    if (!pendingDoor || wolf->IsBusy())
        return;
    if (wolf->state != kWolfHandUp) {
        wolf->RaiseHand();
        return;
    }
    PauseRoomSounds();
    Door* door = pendingDoor;
    door->RunPuzzle();
    // door is not used after RunPuzzle, so this holds even if the puzzle removed it;
    // RemoveQuestObject would already have cleared the field.
    pendingDoor = nullptr;
    if (CloseRequested())
        return;
    ResumeRoomSounds();
    wolf->SetState(kWolfBeginWait);
    scoreCounter->HoldFor(kScoreHoldSeconds);
}

void QuestScreen::AskPendingSave()
{
    if (!pendingSaveItem)
        return;
    Item* item = pendingSaveItem;
    pendingSaveItem = nullptr;
    if (!AskSaveGame()) {
        // The question comes back when the wolf reaches the box again.
        item->processed = false;
        return;
    }
    if (!UseSaveBox(item))
        item->processed = false;
}

bool QuestScreen::UseSaveBox(Item* box)
{
    // Marks the box while the save is written, and is cleared whether or not that worked. After a
    // success the box may be gone through LeaveRemains, so AskPendingSave touches it again only
    // when the answer is false.
    usedSaveBox = box;
    const bool saved = SaveToSlot(box->saveSlot);
    usedSaveBox = nullptr;
    if (saved)
        box->LeaveRemains();
    return saved;
}

// StartFameCountdown sets 2. The call that finds 2 shows the board and leaves 1, the next leaves
// 0, and there it rests.
void QuestScreen::CountDownToFame()
{
    if (endCountdown == 2)
        RunFameBoard();
    if (endCountdown != 0)
        --endCountdown;
}

void QuestScreen::GameOver()
{
    ShowTheEnd();
    RequestClose();
}

void QuestScreen::OnKeyDown(int key)
{
    if (busy)
        return;
    switch (key) {
    case platform::VkEscape: AskQuit(); break;
    case platform::VkSpace: ActAtWayPoint(); break;
    case platform::VkLeft:
    case platform::VkUp:
    case platform::VkRight:
    case platform::VkDown: StepByArrow(key); break;
    default: break;
    }
}

void QuestScreen::AskQuit()
{
    if (AskEndQuest())
        RequestClose();
}

// Needs a wolf with no route that is neither acting nor raising its hand. An item at the way point
// comes before a door; of the doors, the first closed one that guards a link is clicked. A door or
// save box still pending is dropped first.
void QuestScreen::ActAtWayPoint()
{
    if (wolf->state == kWolfHandUp || wolf->state == kWolfAction || wolf->route.count > 0)
        return;
    ClearPending();
    WayPoint* point = wolf->target ? wolf->target : wolf->currentWayPoint;
    if (!point)
        return;
    QuestRoom* room = point->room;
    if (Item* item = room->FindItemAtWayPoint(point)) {
        item->ActAt(point);
        return;
    }
    for (WayLink* link : point->links) {
        Door* door = room->FindDoorForLink(link);
        if (door && door->guardedLink && !door->open) {
            door->OnClick();
            return;
        }
    }
}

// Picks the link whose direction lies nearest the arrow and walks to its other end. Links are
// measured against all four arrows, not just the pressed one, because a link near two of them must
// go to one.
void QuestScreen::StepByArrow(int key)
{
    const int state = wolf->state;
    // Compares by order: states from kWolfAction upward refuse the arrows, so a new state's place
    // in the enum matters here.
    if (wolf->route.count > 0 || state >= kWolfAction || pendingDoor)
        return;
    WayPoint* point = wolf->target ? wolf->target : wolf->currentWayPoint;
    if (!point)
        return;
    enum { kLeft, kRight, kUp, kDown };
    WayLink* candidate[4] = {nullptr, nullptr, nullptr, nullptr};
    // Larger than any real distance, which is at most pi, so an arrow without links fails the
    // half-pi test below.
    double distance[4] = {1000, 1000, 1000, 1000};
    WayLink* roomExit = nullptr;
    for (WayLink* link : point->links) {
        WayPoint* other = link->OtherEnd(point);
        if (other->room != point->room) {
            // A link into another room gets no direction; the last one met answers whichever arrow
            // has no link of its own.
            roomExit = link;
            continue;
        }
        // In double: way points from the file may lie anywhere in int, and their difference not.
        const double dx = static_cast<double>(other->x) - point->x;
        const double dy = static_cast<double>(other->y) - point->y;
        if (dx == 0 && dy == 0)
            continue;
        const double a = std::atan2(dy, dx);
        // Screen y grows downward, so up is -pi / 2. A neighbour at dx 30, dy -40 has a = -0.93:
        // about 0.64 from up, 0.93 from right, 2.21 from left and 2.50 from down. If it is the
        // only link, up and right both take it at first, and the sharing step leaves it to up.
        const double d[4] = {AngleDistance(a - kPi), AngleDistance(a), AngleDistance(a + kPi / 2),
                             AngleDistance(a - kPi / 2)};
        for (int k = 0; k < 4; ++k) {
            if (d[k] < distance[k]) {
                distance[k] = d[k];
                candidate[k] = link;
            }
        }
    }
    // Links more than 90 degrees off the arrow are dropped, as for left and down in the example
    // above.
    for (int k = 0; k < 4; ++k)
        if (distance[k] > kPi / 2)
            candidate[k] = nullptr;
    // A link that two neighbouring arrows would take stays with the one it points at closer.
    auto share = [&](int a, int b) { return candidate[a] && candidate[a] == candidate[b]; };
    if (share(kLeft, kUp))
        candidate[distance[kLeft] < distance[kUp] ? kUp : kLeft] = nullptr;
    if (share(kRight, kUp)) {
        candidate[distance[kRight] < distance[kUp] ? kUp : kRight] = nullptr;
    } else if (share(kRight, kDown)) {
        candidate[distance[kRight] < distance[kDown] ? kDown : kRight] = nullptr;
    }
    if (share(kLeft, kDown))
        candidate[distance[kLeft] < distance[kDown] ? kDown : kLeft] = nullptr;

    const int arrow = key == platform::VkLeft ? kLeft : key == platform::VkRight ? kRight : key == platform::VkUp ? kUp : kDown;
    WayLink* chosen = candidate[arrow] ? candidate[arrow] : roomExit;
    if (!chosen)
        return;
    // Arrows do not open anything: a closed door on a guarded link stops the step, and
    // ActAtWayPoint is the key action that clicks it.
    Door* door = point->room->FindDoorForLink(chosen);
    if (door && door->guardedLink && !door->open)
        return;
    // A way into another room is taken only through its door (an open one, as checked above).
    if (chosen->JoinsRooms() && !door)
        return;
    wolf->WalkTo(chosen->OtherEnd(point));
}

// EndGame calls this before drawing, so the end scene appears without the counter and the hearts.
// Both widgets are tested because they start as null.
void QuestScreen::HideHud()
{
    SoftwareCursor.HideAndRestore();
    if (scoreCounter)
        scoreCounter->Hide();
    if (heartRow)
        heartRow->Hide();
}
