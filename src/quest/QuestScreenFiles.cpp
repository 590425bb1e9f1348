/*
 * Builds a quest screen from a quest file or saved game, and turns the running screen back into
 * one. Load parses the file into a record, restores the player's values and the wolf, makes the
 * rooms and joins them by links, then enters the current room and builds the HUD. Record gathers
 * the same state in the other direction for Save, while SaveToSlot and AutoSave only choose the
 * path and make the folder. The image folder is a shared setting that these steps switch between
 * "bmp\" and "ted\", so their order matters.
 */
#include "quest/QuestScreen.h"

#include <chrono>
#include <thread>

#include "base/DataFiles.h"
#include "base/FatalCheck.h"
#include "base/GameValues.h"
#include "display/Display.h"
#include "draw/MouseCursor.h"
#include "image/DrawImage.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "platform/Dialog.h"
#include "quest/files/PlayerFolder.h"
#include "quest/files/QuestFile.h"
#include "quest/files/SavedGame.h"
#include "quest/room/QuestRoom.h"
#include "quest/wolf/Wolf.h"
#include "sound/MusicStreamer.h"
#include "ui/Bursts.h"
#include "ui/DigitCounter.h"
#include "ui/ScreenPresenter.h"

namespace {

constexpr int kMaxHearts = 8;

}  // namespace

void QuestScreen::ReadRooms(const QuestFileRecord& file)
{
    // Rooms are added in file order because the links refer to them by index.
    for (const RoomRecord& record : file.rooms) {
        auto* room = new QuestRoom;
        room->Read(record);
        rooms.Add(room);
    }
}

void QuestScreen::ResolveLinks(const QuestFileRecord& file)
{
    // The reader keeps only links whose indexes exist.
    for (int r = 0; r < rooms.count && r < static_cast<int>(file.rooms.size()); ++r) {
        // A link may lead to a room further on in the file, so this runs only after ReadRooms has
        // made all of them.
        for (const WayLinkRecord& record : file.rooms[r].links) {
            auto* link = new WayLink;
            link->id = static_cast<int32_t>(record.id);
            link->roomA = rooms[static_cast<int>(record.roomA)];
            link->roomB = rooms[static_cast<int>(record.roomB)];
            link->endA = link->roomA->wayPoints[static_cast<int>(record.wayPointA)];
            link->endB = link->roomB->wayPoints[static_cast<int>(record.wayPointB)];
            // The link is listed in the room whose record held it and also in the graph that spans
            // the quest.
            rooms[r]->links.Add(link);
            graph.Add(link);
        }
    }
    // Setup waits until the links of all rooms are joined, so no room is set up with part of its
    // links.
    for (QuestRoom* room : rooms)
        room->Setup();
}

void QuestScreen::LoadPictures()
{
    SetImageFolder("bmp\\");
    heartSprite.Load("quest\\heart", true);
    explosionSprite.Load("quest\\explode", true);
    saveSprite.Load("quest\\save", true);
    scorePicture.LoadChecked("quest\\score");
    savePicture.LoadLocalized("save");
    // The folder stays at "ted\" on return, and Load's next steps start from that.
    SetImageFolder("ted\\");
    endingSprite.Load("theend\\chocolate", true);
}

void QuestScreen::BuildHud()
{
    SetImageFolder("bmp\\");
    heartRow = new IconRow;
    heartRow->Setup(184, 4, kMaxHearts, "quest\\heart");
    heartRow->SetCount(1);
    AddChild(heartRow);
    scoreCounter = new DigitCounter(true);
    // The counter starts at the current score, so Load has to restore the progress before it
    // builds the HUD.
    scoreCounter->Load("number\\", 16, 11, 4, GetScore(), 10);
    scoreCounter->SetRollTime(1.5);
    AddChild(scoreCounter);
}

bool QuestScreen::Load(const char* path)
{
    // The path is stored before the file is read, so it changes even when the load fails; a null
    // path becomes an empty one.
    filePath = path ? path : "";
    QuestFileRecord file;
    if (!path || !ReadQuestFile(path, &file) || file.rooms.empty())
        return false;
    catalogue.Read(file.catalogue);
    if (file.hasHeader)
        playerName = file.playerName;
    explosionWeight = file.explosionWeight;
    bonusLifeWeight = file.bonusLifeWeight;
    if (file.hasWolf)
        wolf->Read(file.wolf);
    // Without saved progress the score, lives, ball reserve and mode stay as they were before the
    // load.
    if (file.hasProgress) {
        SetScore(file.score);
        SetLives(file.lives);
        SetBallReserve(file.ballReserve);
        SetBeginnerMode(file.beginner != 0);
    }
    // The objects' pictures come from the quest's own folder.
    SetImageFolder("ted\\");
    ReadRooms(file);
    LoadPictures();

    // The wolf is placed after the rooms are linked and before currentRoom is first used below.
    wolf->LoadAnimations(&catalogue);
    ResolveLinks(file);
    wolf->PlaceInSavedRoom();

    background = currentRoom->Background();
    currentRoom->OnEnter();
    BuildHud();
    if (currentRoom->endRoom)
        HideHud();
    RefreshAll();

    // BuildHud switched the folder to "bmp\", and the cursors are loaded under it.
    wayPointCursorSprite.Load("quest\\cursor_go", true);
    wayPointCursor = wayPointCursorSprite.GetAnimation("");
    SoftwareCursor.SetAnimation(wayPointCursor, true);
    openDoorCursorSprite.Load("quest\\InDoor", true);
    openDoorCursor = openDoorCursorSprite.GetAnimation("");
    LoadFragmentFrames();
    LoadHeartFragmentFrames();

    SetImageFolder("ted\\");
    QueueMusicPlay(currentRoom->music.c_str(), true);
    return true;
}

QuestFileRecord QuestScreen::Record() const
{
    QuestFileRecord file;
    file.hasHeader = true;
    file.playerName = playerName;
    file.hasProgress = true;
    file.score = GetScore();
    file.lives = GetLives();
    file.ballReserve = GetBallReserve();
    file.beginner = IsBeginnerMode() ? 1 : 0;
    file.explosionWeight = explosionWeight;
    file.bonusLifeWeight = bonusLifeWeight;
    file.catalogue = catalogue.Write();
    file.hasWolf = true;
    file.wolf = wolf->Write();
    // Rooms are written in array order, the order in which ReadRooms puts them back, so a room
    // keeps its index through a save and a load.
    for (const QuestRoom* room : rooms)
        file.rooms.push_back(room->Write(usedSaveBox));
    return file;
}

bool QuestScreen::Save(const char* path)
{
    if (savePicture.HasPixels() && FrontImage.surface) {
        // Centres the notice: a picture 200 wide on a screen 800 wide would start at x = 300.
        const int x = (ScreenWidth - savePicture.width) / 2;
        const int y = (ScreenHeight - savePicture.height) / 2;
        // The cursor gives back the pixels under it first; done later, that would put old pixels
        // over the notice.
        SoftwareCursor.HideAndRestore();
        DrawImage(FrontImage.surface, &savePicture, x, y, nullptr);
        PresentRect(nullptr, false);
        Presenter.AddRectToBoth(x, y, x + savePicture.width, y + savePicture.height);
        SoftwareCursor.Show();
    }
    // The notice was drawn on the front image only, so the back image handed to the writer does
    // not contain it.
    const bool written = WriteSavedGame(path, Record(), &BackImage);
    if (!written) {
        char text[400];
        std::snprintf(text, sizeof text, "Cannot create %s", path);
        DebugPrint("%s", text);
        platform::ShowMessageBox(text, "Quellora", platform::MessageIcon::Warning);
        return false;
    }
    // The path moves to the new file only after a successful write; AutoSave derives its own path
    // from it.
    filePath = path;
    // The save picture stays on the screen a while; the file is closed already.
    if (savePauseMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(savePauseMs));
    pendingSaveItem = nullptr;
    return true;
}

bool QuestScreen::SaveToSlot(uint32_t slot)
{
    if (slot == 0)
        return AutoSave();
    // The player's folder is made on demand (a quest started under a new name has none yet).
    CreateSaveFolder();
    CreatePlayerFolder(playerName.c_str());
    // Slots count from 1 here and from 0 in the path: slot 3 asks for index 2. Slot 0 has already
    // gone to AutoSave.
    return Save(SlotSavePath(playerName.c_str(), slot - 1).c_str());
}

bool QuestScreen::AutoSave()
{
    const std::string path = AutoSavePath(playerName.c_str(), filePath.c_str());
    CreatePlayerFolder(playerName.c_str());
    return Save(path.c_str());
}
