#pragma once

#include <cstdint>
#include <string>

#include "base/DynArray.h"
#include "image/Image.h"
#include "image/Sprite.h"
#include "quest/DrawList.h"
#include "quest/QuestHost.h"
#include "quest/objects/AnimationCatalogue.h"
#include "quest/wolf/WalkGraph.h"
#include "quest/wolf/WolfHost.h"
#include "ui/EffectList.h"
#include "ui/WidgetScreen.h"

class DigitCounter;
class Door;
class IconRow;
class Item;
class QuestEffect;
class QuestObject;
class QuestRoom;
class SoundChannel;
class Wolf;
struct QuestFileRecord;

// The screen of the quest map: one room fills the screen, the wolf walks its way points, and the
// player leads it with the mouse or the keys to doors (puzzles behind them), items, hot spots
// and other rooms. The screen owns the whole quest: the rooms with their objects, the walk graph,
// the wolf, the catalogue of sprites and the effects; it reads and writes the quest file and
// saved games, runs a door's puzzle, keeps the score counter and the hearts, and plays the
// ending. When the quest is over it asks to close (closeRequest); its runner then leaves the
// quest (LeaveQuest) and deletes the screen between frames, as it does when the application
// closes meanwhile.
class QuestScreen : public WidgetScreen, public WolfHost, public QuestHost {
public:
    // Score 0, lives 3, reserve 4; the music fades; the image folder becomes "ted\".
    QuestScreen();
    ~QuestScreen() override;
    // What leaving the quest does to the game around it, the runner's step before it deletes
    // the screen: the default cursor shown again, the menus' image folder and music.
    void LeaveQuest();

    // Reads the quest file or a saved game and prepares the first frame. False when the file
    // cannot be read or holds no room (the screen is then left for its caller to delete).
    bool Load(const char* path);
    // Writes a saved game. False, with a message box, when it could not be written: the quest
    // goes on and the old file stays.
    bool Save(const char* path);
    // Slot 0 is the rotation of automatic saves; slot n the file n - 1.
    bool SaveToSlot(uint32_t slot);
    bool AutoSave();
    // Saves at a save box into its slot: the save holds the box as used, and only a save that
    // reached the disk uses it up (it is deleted then).
    bool UseSaveBox(Item* box);
    void EnterRoom(QuestRoom* room) override;

    void OnKeyDown(int key) override;
    void RedrawAll(Image* target) override;
    int Frame() override;

    // What the wolf asks of the screen.
    void AddDrawEntry(const DrawEntry& entry) override { drawList.Add(entry.frame, entry.x, entry.y, entry.layer, entry.order); }
    QuestRoom* CurrentRoom() override { return currentRoom; }
    WalkGraph& Graph() override { return graph; }
    QuestRoom* MakeSavedRoomCurrent(const char* shortName) override;
    const DynArray<WayPoint>& WayPointsOf(QuestRoom* room) override;
    const char* ShortNameOf(QuestRoom* room) override;
    bool IsEndRoom(QuestRoom* room) override;
    bool PointerOverTarget() override;
    void ClearPending() override;
    void TakePendingItem() override;
    void OpenPendingItem() override;
    void OnLinkPassed(WayLink* link) override;

    // What the rooms, the objects and the effects ask of the screen.
    Wolf* QuestWolf() override { return wolf; }
    AnimationCatalogue* Catalogue() override { return &catalogue; }
    const std::string& PlayerName() const override { return playerName; }
    QuestObject* FindQuestObject(const char* reference) const override;
    WayLink* FindLinkById(int32_t id) const override { return id < 0 ? nullptr : graph.FindLink(id); }
    int RoomIndexOf(const QuestRoom* room) const override;
    float ExplosionWeight() const override { return explosionWeight; }
    float BonusLifeWeight() const override { return bonusLifeWeight; }
    Sprite* ContentSprite(uint32_t content) override;
    const Image* ScorePicture() const override { return &scorePicture; }
    SpriteAnimation* WayPointCursor() override { return wayPointCursor; }
    SpriteAnimation* OpenDoorCursor() override { return openDoorCursor; }
    IconRow* HeartRow() override { return heartRow; }
    SoundChannel* BonusLifeSound() override { return bonusLifeSound; }
    void AddDrawEntry(Image* frame, int x, int y, uint8_t layer, uint8_t order) override { drawList.Add(frame, x, y, layer, order); }
    void AddEffect(QuestEffect* effect) override { effects.Add(effect); }
    void MarkClickHandled() override { handled = true; }
    void SetPendingDoor(Door* door) override { pendingDoor = door; }
    void SetPendingSaveItem(Item* box) override { pendingSaveItem = box; }
    void SetPendingItem(Item* item, int nextState, const char* actionName) override;
    void StartFameCountdown() override { endCountdown = 2; }
    void BurstLastHeart() override;
    void RequestClose() override { closeRequest = true; }
    void RemoveQuestObject(QuestObject* object) override;

    // What the runner and the quest's tests read and set.
    const std::string& FilePath() const { return filePath; }
    void SetPlayerName(const char* name) { playerName = name; }
    bool CloseRequested() const { return closeRequest; }
    // How long the save picture stays after a save, in milliseconds.
    void SetSavePause(int ms) { savePauseMs = ms; }
    const DynArray<QuestRoom>& Rooms() const { return rooms; }
    const DynArray<QuestEffect>& Effects() const { return effects; }
    DrawList& Draws() { return drawList; }
    const EffectList& Bursts() const { return bursts; }
    const DigitCounter* ScoreCounter() const { return scoreCounter; }
    Door* PendingDoor() const { return pendingDoor; }
    bool ClickHandled() const { return handled; }
    // The quest as a file: what a save writes.
    QuestFileRecord Record() const;

    void PauseRoomSounds();
    void ResumeRoomSounds();
    // Draws the draw list into target through the current room's depth plane.
    void DrawSprites(Image* target);
    void AskQuit();
    void ActAtWayPoint();
    void StepByArrow(int key);
    void HideHud();
    void FadeToBlack();
    void EndGame();
    void GameOver();

private:
    void ReadRooms(const QuestFileRecord& file);
    void ResolveLinks(const QuestFileRecord& file);
    void LoadPictures();
    void BuildHud();
    void UpdateEffects();
    void RunPendingDoor();
    void AskPendingSave();
    void CountDownToFame();
    void RunFameBoard();

    std::string filePath;
    std::string playerName = "Unknown";
    DrawList drawList;
    bool handled = false;
    DigitCounter* scoreCounter = nullptr;  // a widget
    Item* pendingSaveItem = nullptr;
    Sprite wayPointCursorSprite;
    Sprite openDoorCursorSprite;
    Door* pendingDoor = nullptr;
    Item* pendingItem = nullptr;
    bool closeRequest = false;
    bool busy = false;
    int endCountdown = 0;
    Sprite heartSprite;
    Sprite explosionSprite;
    Sprite saveSprite;
    Sprite endingSprite;
    QuestRoom* currentRoom = nullptr;
    float explosionWeight = 1.0f;
    float bonusLifeWeight = 1.0f;
    IconRow* heartRow = nullptr;  // a widget
    Image scorePicture;
    Image savePicture;
    SpriteAnimation* wayPointCursor = nullptr;  // owned
    SpriteAnimation* openDoorCursor = nullptr;  // owned
    WalkGraph graph;
    DynArray<QuestRoom> rooms{16, true};
    Wolf* wolf;
    AnimationCatalogue catalogue;
    DynArray<QuestEffect> effects{16, true};
    SoundChannel* bonusLifeSound = nullptr;
    EffectList bursts;  // the hearts of lost lives bursting
    // The save box a save is being written for, or null.
    const Item* usedSaveBox = nullptr;
    int savePauseMs = 2000;
};
