#pragma once

#include <cstdint>
#include <string>

#include "quest/objects/QuestObject.h"

class HotSpot;
class QuestAnimation;
class SpriteAnimation;
struct WayLink;

// Guards one link of the walk graph and holds a puzzle: while closed the wolf cannot pass the
// link; the wolf walks to the door's near side and the puzzle runs; a won puzzle opens the door
// for good. The door is seen through object A, an animation it drives from closed to open, and
// clicked through object B, a hot spot.
class Door : public QuestObject {
public:
    explicit Door(const DoorRecord& record);
    ~Door() override;

    QuestObjectKind Kind() const override { return kDoorKind; }

    // Objects A and B and the guarded link from their references and id. A reference of the
    // wrong kind is ignored with a debug line.
    void Resolve();
    // Object A shows the frame of the door's state: the first closed, the last open, and the
    // opening played from the moment of the win.
    void UpdateAnimation();
    // Every frame: the animation, and the link passable exactly while the door is open.
    void Update();
    void MarkSolved(bool won);
    // A click on the hot spot, Space at a way point, or the end room's walk-out.
    void OnClick();
    // The wolf has arrived with its hand raised: the puzzle runs.
    void RunPuzzle();
    void SetLinkPassable();
    DoorRecord Record() const;

    double openMark = 0.0;
    WayLink* guardedLink = nullptr;
    int32_t guardedLinkId = -1;
    std::string puzzleName;
    SpriteAnimation* pictureAnimation = nullptr;  // owned; only decides the initial state
    QuestAnimation* objectA = nullptr;
    HotSpot* objectB = nullptr;
    std::string spritePath;
    std::string referenceA;
    std::string referenceB;
    uint8_t open = 1;
};
