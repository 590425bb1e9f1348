#pragma once

#include <cstdint>
#include <string>

class AnimationCatalogue;
class Door;
class IconRow;
class Image;
class Item;
class QuestEffect;
class QuestObject;
class QuestRoom;
class SoundChannel;
class Sprite;
class SpriteAnimation;
class WalkGraph;
class Wolf;
struct WayLink;

// What the rooms, their objects and the quest effects ask of the quest screen they live on; the
// quest screen implements it. They reach it through CurrentQuestScreen and see nothing else of
// the screen.
class QuestHost {
public:
    virtual ~QuestHost() = default;

    // The quest's parts: the room shown (or null), the wolf, the map's links, the named sprites.
    virtual QuestRoom* CurrentRoom() = 0;
    virtual Wolf* QuestWolf() = 0;
    virtual WalkGraph& Graph() = 0;
    virtual AnimationCatalogue* Catalogue() = 0;
    virtual const std::string& PlayerName() const = 0;

    // "room.kind.name": the first room of that short name, the first object of that name in the
    // list of that kind. Null for anything that does not resolve.
    virtual QuestObject* FindQuestObject(const char* reference) const = 0;
    // The link of that id; null for a negative id or one the map does not have.
    virtual WayLink* FindLinkById(int32_t id) const = 0;
    // The room's place in file order, -1 for a room of no quest.
    virtual int RoomIndexOf(const QuestRoom* room) const = 0;

    // The weights an item's content is drawn with, and the picture of a content (1 to 4; null
    // for others).
    virtual float ExplosionWeight() const = 0;
    virtual float BonusLifeWeight() const = 0;
    virtual Sprite* ContentSprite(uint32_t content) = 0;
    // The score panel painted into the room backgrounds (without pixels until the quest is loaded).
    virtual const Image* ScorePicture() const = 0;
    // The pointer's shapes over a way point and over an open door.
    virtual SpriteAnimation* WayPointCursor() = 0;
    virtual SpriteAnimation* OpenDoorCursor() = 0;
    // The lives display (null before the quest is loaded) and the sound of a bonus life's flight.
    virtual IconRow* HeartRow() = 0;
    virtual SoundChannel* BonusLifeSound() = 0;

    // Appends a picture to this frame's draw list.
    virtual void AddDrawEntry(Image* frame, int x, int y, uint8_t layer, uint8_t order) = 0;
    // Takes over an effect; it runs until its update answers false.
    virtual void AddEffect(QuestEffect* effect) = 0;
    // A click on a door or an item was consumed: the wolf does not walk to the pointer this frame.
    virtual void MarkClickHandled() = 0;

    // The pending door and items: the door whose puzzle runs once the wolf has raised its hand
    // there, the save box whose question is asked at the end of the frame, the item the wolf is
    // about to take (the wolf starts the action and goes on in the next state).
    virtual void ClearPending() = 0;
    virtual void SetPendingDoor(Door* door) = 0;
    virtual void SetPendingSaveItem(Item* box) = 0;
    virtual void SetPendingItem(Item* item, int nextState, const char* actionName) = 0;
    // The end room's treat was taken: the fame board shows on the next frame.
    virtual void StartFameCountdown() = 0;
    // A lost life: the last heart of the row bursts.
    virtual void BurstLastHeart() = 0;
    // The quest is over: the screen closes before its next frame.
    virtual void RequestClose() = 0;

    // The one way an object leaves the quest while it runs: it is taken out of the room that
    // owns it, every reference to it (items' hot spots, doors, triggers, the pending item and
    // save box) becomes none, and it is deleted. An object may be referenced from any room.
    virtual void RemoveQuestObject(QuestObject* object) = 0;
};

// The one running quest screen, or null.
extern QuestHost* CurrentQuestScreen;
