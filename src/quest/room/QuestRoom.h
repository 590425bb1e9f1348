#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/DynArray.h"
#include "image/Image.h"
#include "quest/files/QuestFile.h"
#include "quest/objects/Decoration.h"
#include "quest/objects/Door.h"
#include "quest/objects/HotSpot.h"
#include "quest/objects/Item.h"
#include "quest/objects/QuestAnimation.h"
#include "quest/objects/Trigger.h"
#include "quest/wolf/WalkGraph.h"

class QuestEffect;

// One screen of the quest map: a background whose alpha plane is the depth map, the way points
// of the walk graph and six lists of objects. The room updates and draws its objects, turns the
// pointer into cursor shapes and clicks, and, as the end room, decides how the quest ends.
class QuestRoom {
public:
    QuestRoom();
    ~QuestRoom();
    QuestRoom(const QuestRoom&) = delete;
    QuestRoom& operator=(const QuestRoom&) = delete;

    // The room's header, way points and objects (the links are the screen's).
    void Read(const RoomRecord& record);
    // The room's part of a save; its links are those whose end A lies in it. A save box being used
    // (null: none) is written as already taken: its remains instead of it and its hot spot.
    RoomRecord Write(const Item* usedSaveBox) const;
    // After every room is read and the links are resolved: the objects' references.
    void Setup();

    // Loaded on first use: the name's folder and file name under the image folder, with the
    // score panel painted in (but in the end room) and kept clear of sprites.
    Image* Background();
    void Leave();
    void OnEnter();
    void Update();
    void Draw();
    void HandleMouse();
    void RearmTriggers();
    void OnLinkPassed(const WayLink* link);
    // The door's puzzle was won; its sound is named after the puzzle's background.
    void OnObjectSolved(Door* door, const char* puzzleBackground);
    void PauseSounds();
    void ResumeSounds();
    void Finale();
    void EnableItems() { itemsDisabled = false; }

    Door* FindDoorForLink(const WayLink* link) const;
    Item* FindItemAtWayPoint(const WayPoint* wayPoint) const;
    int WayPointIndex(const WayPoint* wayPoint) const;
    // The way point of a stored index; null for one outside the list.
    WayPoint* WayPointAt(int32_t index) const;
    // Takes an object out of its list without deleting it (the screen's RemoveQuestObject is
    // what removes an object from the quest).
    void RemoveObject(QuestObject* object);
    // Every reference the room's objects hold to object becomes none.
    void ForgetReferencesTo(const QuestObject* object);
    // Searches the list of a reference's kind ("Hot spot", "Door", "Animation", "Item", "Trigger").
    QuestObject* FindObject(const std::string& kind, const std::string& objectName) const;
    bool IsEndRoom() const { return endRoom; }
    const char* ShortName() const { return shortName.c_str(); }

    std::string name;  // the room's path, as stored
    Image background;
    bool hover = false;
    bool firstEntry = true;
    bool fireworksStarted = false;
    bool endRoom = false;
    bool success = false;
    double endTimer = 0.0;
    std::unique_ptr<QuestEffect> fireworks;  // handed to the screen at the finale
    bool itemsDisabled = false;
    std::string shortName;
    std::string music;        // what plays: the stored path without a leading "..\" or "../"
    std::string storedMusic;  // written back unchanged
    DynArray<WayLink> links{50, false};
    DynArray<WayPoint> wayPoints{32, true};
    DynArray<HotSpot> hotSpots{16, true};
    DynArray<Door> doors{16, true};
    DynArray<QuestAnimation> animations{16, true};
    DynArray<Item> items{16, true};
    DynArray<Trigger> triggers{16, true};
    DynArray<Decoration> decorations{16, true};

private:
    void EndTimer();
    // The unhappy ending: the treats and their hot spots leave the quest.
    void RemoveItems();
    bool HotSpotIsItemFace(const HotSpot* spot) const;
    HotSpot* HotSpotUnderPointer(int px, int py) const;
    void ClickHotSpot(HotSpot* spot, int px);
    void HoverWayPoints(int px, int py);
};
