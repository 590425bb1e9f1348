// Makes the fuzz targets' seed folders at build time: the demo data's own files sorted by the
// loader that reads them, and small files of the formats the demo data does not ship (TGA, BMP,
// ".jpng", quest maps, saved games, high scores, settings, player folder names), written with
// the same writers the demo content and the tests use; and the inputs of the targets that play:
// the demo quest with the player's moves after it (also with its doors open and the wolf starting
// in other rooms), and each demo puzzle's block. The inputs that once found a fault
// (fuzz/regressions/<target>/) join their target's seeds.
//
//   make_seeds <demo data folder> <music fixture folder> <wave fixture folder> <regressions folder>
//              <seed folder>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/ChunkFile.h"
#include "base/DataFiles.h"
#include "base/ParamTree.h"
#include "image/Image.h"
#include "imagewriters/ImageWriters.h"
#include "ParamCompiler.h"
#include "platform/SettingsStore.h"
#include "quest/files/HighScore.h"
#include "quest/files/PlayerFolder.h"
#include "quest/files/QuestFile.h"
#include "quest/files/SavedGame.h"

namespace fs = std::filesystem;
namespace iw = imagewriters;

namespace {

// Bigger files only slow every mutation down; the small ones cover the same code.
constexpr uintmax_t kMaxSeedBytes = 100 * 1024;

fs::path Seeds;

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "make_seeds: %s\n", why.c_str());
    std::exit(1);
}

fs::path SeedFolder(const char* target)
{
    const fs::path folder = Seeds / target;
    fs::create_directories(folder);
    return folder;
}

std::vector<uint8_t> ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool Contains(const std::vector<uint8_t>& bytes, const char* text)
{
    const size_t n = std::strlen(text);
    for (size_t i = 0; i + n <= bytes.size(); ++i)
        if (std::memcmp(&bytes[i], text, n) == 0)
            return true;
    return false;
}

// A sprite carries its block: an ".rle" header with a block size, a PNG with an "ANIM" chunk.
bool HasSpriteBlock(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    if (path.extension() == ".rle")
        return bytes.size() >= 8 && (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
    return Contains(bytes, "ANIM");
}

// Decoding takes time by the pixel, whatever the file's size: only pictures of a few thousand
// pixels are seeds (the demo's JPEGs are all screen-sized; MakePictures writes small ones).
bool IsSmallPicture(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    constexpr uint32_t kMaxSeedPixels = 128 * 128;
    uint32_t width = 0, height = 0;
    if (path.extension() == ".rle" && bytes.size() >= 4) {
        width = bytes[0] | bytes[1] << 8;
        height = bytes[2] | bytes[3] << 8;
    } else if (path.extension() == ".png" && bytes.size() >= 24) {
        width = static_cast<uint32_t>(bytes[16] << 24 | bytes[17] << 16 | bytes[18] << 8 | bytes[19]);
        height = static_cast<uint32_t>(bytes[20] << 24 | bytes[21] << 16 | bytes[22] << 8 | bytes[23]);
    }
    return static_cast<uint64_t>(width) * height <= kMaxSeedPixels;
}

void Copy(const fs::path& file, const char* target)
{
    fs::copy_file(file, SeedFolder(target) / (file.parent_path().filename().string() + "_" + file.filename().string()),
                  fs::copy_options::overwrite_existing);
}

void SortDemoFiles(const fs::path& folder)
{
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.file_size() > kMaxSeedBytes)
            continue;
        const fs::path& file = entry.path();
        const std::string extension = file.extension().string();
        if (extension == ".dat") {
            Copy(file, "param_tree");
        } else if (extension == ".rle" || extension == ".png") {
            const std::vector<uint8_t> bytes = ReadAll(file);
            if (!IsSmallPicture(file, bytes))
                continue;
            Copy(file, extension == ".rle" ? "rle" : "png");
            if (HasSpriteBlock(file, bytes))
                Copy(file, "sprite");
        } else if (extension == ".font") {
            Copy(file, "font");
        } else if (extension == ".ttl") {
            Copy(file, "wheel_layout");
            Copy(file, "chunk_file");
        } else if (extension == ".ted") {
            Copy(file, "quest_file");
            Copy(file, "chunk_file");
        } else if (extension == ".wav") {
            Copy(file, "wave");
        } else if (extension == ".mp+") {
            Copy(file, "musepack");
        }
    }
}

std::vector<uint8_t> Rgba(int w, int h)
{
    std::vector<uint8_t> p(static_cast<size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        p[i * 4] = static_cast<uint8_t>(i * 37);
        p[i * 4 + 1] = static_cast<uint8_t>(i * 11);
        p[i * 4 + 2] = static_cast<uint8_t>(255 - i * 5);
        p[i * 4 + 3] = static_cast<uint8_t>(i * 255 / (w * h - 1));
    }
    return p;
}

std::vector<uint8_t> Channel(const std::vector<uint8_t>& rgba, int from, int count)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < rgba.size(); i += 4)
        out.insert(out.end(), rgba.begin() + i + from, rgba.begin() + i + from + count);
    return out;
}

void MakePictures()
{
    const int w = 9, h = 7;
    const std::vector<uint8_t> rgba = Rgba(w, h);
    const std::vector<uint8_t> rgb = Channel(rgba, 0, 3);
    const std::vector<uint8_t> grey = Channel(rgba, 3, 1);
    const std::string tga = SeedFolder("tga").string();
    iw::WriteTgaFile(tga + "/grey_bottom_up.tga", w, h, 1, grey.data(), false);
    iw::WriteTgaFile(tga + "/rgba_top_down.tga", w, h, 4, rgba.data(), true);
    iw::WriteTgaFile(tga + "/rgba_bottom_up.tga", w, h, 4, rgba.data(), false);
    iw::WriteBmpFile(SeedFolder("bmp").string() + "/rgb.bmp", w, h, rgb.data());
    iw::WriteJpngFile(SeedFolder("jpng").string() + "/rgb_alpha.jpng", w, h, rgb.data(), grey.data());
    const std::string jpeg = SeedFolder("jpeg").string();
    iw::WriteJpegFile(jpeg + "/rgb.jpg", w, h, 3, rgb.data());
    iw::WriteJpegFile(jpeg + "/grey.jpg", w, h, 1, grey.data());
    const std::string png = SeedFolder("png").string();
    iw::WritePngFile(png + "/grey.png", w, h, 1, grey.data());
    iw::PngOptions keyed;
    keyed.hasTransparentColor = true;
    keyed.interlaced = true;
    iw::WritePngFile(png + "/rgb_keyed_interlaced.png", w, h, 3, rgb.data(), keyed);
    iw::WriteRleFile(SeedFolder("rle").string() + "/small.rle", w, h, rgba.data());
}

// A strip of four frames whose block names nested animations, as an ".rle" and as a PNG.
void MakeSprites()
{
    const char* source = "N = 4\n t = 0.1\n \"\" = 0 \"\" = 1 t = 0.3\n"
                         "walk { t = 0.2 \"\" = 2 \"\" = 3 turn { \"\" = 1 \"\" = 0 } }\n"
                         "stand { \"\" = 3 }\n";
    std::vector<uint8_t> block;
    std::string error;
    if (!CompileParamText(source, &block, &error))
        Fail("sprite block: " + error);
    const int w = 5, h = 16;
    const std::vector<uint8_t> rgba = Rgba(w, h);
    const std::string folder = SeedFolder("sprite").string();
    iw::WriteRleFile(folder + "/strip.rle", w, h, rgba.data(), block.data(), block.size());
    iw::PngOptions anim;
    anim.anim = block.data();
    anim.animSize = block.size();
    iw::WritePngFile(folder + "/strip.png", w, h, 4, rgba.data(), anim);
    iw::WriteRleFile(SeedFolder("rle").string() + "/strip.rle", w, h, rgba.data(), block.data(), block.size());
    std::ofstream(SeedFolder("param_tree") / "sprite_block.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
}

OutlineRecord Outline(const char* name)
{
    OutlineRecord outline;
    outline.name = name;
    outline.points = {{10, 20, 1, 3.5f}, {40, 25, 0, 1.0f}, {30, 60, 2, 0.0f}};
    return outline;
}

RoomRecord Room(const char* name, uint32_t index)
{
    RoomRecord room;
    room.name = name;
    room.music = "wav\\gameplay_theme.mp+";
    room.wayPoints = {{1, 100, 200}, {2, 300, 220}, {3, 350, 400}};
    room.links = {{0, 1, index, index, 7}, {2, 0, index, 0, 8}};
    HotSpotRecord hotSpot;
    hotSpot.outline = Outline("spot");
    hotSpot.cursor = "cursor_hand";
    room.hotSpots = {hotSpot};
    AnimationRecord animation;
    animation.outline = Outline("torch");
    animation.sprite = "volk\\volk";
    animation.loop = 1;
    animation.repeat = 3;
    animation.sound = "wav\\eff\\blink.wav";
    room.animations = {animation};
    ItemRecord item;
    item.outline = Outline("chest");
    item.hotSpot = "spot";
    item.sprite = "volk\\volk";
    item.firstWayPoint = 1;
    item.content = 3;
    item.wolfAction = "take";
    item.secondWayPoint = -1;
    room.items = {item};
    DoorRecord door;
    door.name = "gate";
    door.guardedLink = 7;
    door.puzzle = "number_1";
    door.hasOpen = true;
    door.open = 0;
    room.doors = {door};
    TriggerRecord trigger;
    trigger.name = "bell";
    trigger.link = 8;
    trigger.period = 2.5f;
    trigger.count = 2;
    trigger.source = "spot";
    trigger.targets = {"gate", "torch"};
    room.triggers = {trigger};
    DecorationRecord decoration;
    decoration.name = "vase";
    decoration.sprite = "volk\\volk";
    decoration.x = 5;
    decoration.y = 6;
    decoration.frame = 2;
    room.decorations = {decoration};
    return room;
}

QuestFileRecord Quest()
{
    QuestFileRecord file;
    file.playerName = "Ann";
    file.hasProgress = true;
    file.score = 4200;
    file.lives = 3;
    file.ballReserve = 5;
    file.explosionWeight = 0.5f;
    file.catalogue = {"volk\\volk", "interface\\cursor"};
    file.hasWolf = true;
    file.wolf = {"volk\\volk", "hall", 1};
    file.rooms = {Room("rooms\\hall", 0), Room("rooms\\tower", 1)};
    return file;
}

void MakeQuestFiles()
{
    const QuestFileRecord quest = Quest();
    for (const char* target : {"quest_file", "chunk_file"}) {
        ChunkWriter writer((SeedFolder(target) / "quest.ted").c_str());
        WriteQuestBody(&writer, quest);
        writer.Close();
    }
    // A save carries a thumbnail of the screen in its head.
    Image screen;
    screen.CreateSurface(70, 49);
    screen.surface->Fill(nullptr, 0x1234);
    for (const char* target : {"saved_game", "save_header", "chunk_file"}) {
        ChunkWriter writer((SeedFolder(target) / "01.sav").c_str());
        WriteSaveHeader(&writer, quest.playerName.c_str(), &screen);
        WriteProgress(&writer, quest);
        WriteQuestBody(&writer, quest);
        writer.Close();
    }
}

void MakeHighScores()
{
    std::snprintf(SavePath, sizeof(SavePath), "%s/", SeedFolder("high_scores").c_str());
    HighScoreTable table;
    table.Add(900, "Ann", 1);
    table.Add(120, "\xc2\xee\xeb\xea", 0);
    table.Add(-5, "", 0);
    table.Save();
    fs::copy_file(std::string(SavePath) + ScoreFileName, SeedFolder("chunk_file") / "highscore.dat",
                  fs::copy_options::overwrite_existing);
}

void MakeSettings()
{
    platform::SettingsStore store((SeedFolder("settings") / "quellora.conf").string());
    store.SetInt("FullScreen", 1);
    store.SetInt("MusicVolume", 200);
    store.SetString("LastGamePlayerName", "\xc2\xee\xeb\xea \"q\" \\");
    store.SetString("DefaultNameList", "Ann");
}

void MakePlayerNames()
{
    const fs::path folder = SeedFolder("player_folder");
    const char* names[] = {"Ann", "\xc2\xee\xeb\xea", "a.b/c\\d:e", "ZZ 99"};
    int n = 0;
    for (const char* name : names) {
        for (const std::string& text : {std::string(name), EncodeFolderName(name)}) {
            std::ofstream out(folder / ("name" + std::to_string(n++)), std::ios::binary);
            out << text;
        }
    }
}

// The quest played by its moves: the last bytes of the input (see QuestPlayFuzz.cpp), here in a
// record of a type no reader knows, so the quest reads as the demo's own.
void WritePlayedQuest(const std::vector<uint8_t>& quest, const uint8_t (&moves)[32][2], const char* name)
{
    std::vector<uint8_t> bytes = quest;
    for (const uint32_t field : {uint32_t{1}, uint32_t{sizeof moves}})
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(field >> shift));
    bytes.insert(bytes.end(), &moves[0][0], &moves[0][0] + sizeof moves);
    std::ofstream(SeedFolder("quest_play") / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// {what, pick}: what is the kind (0 way point, 1 object, 2-5 arrows, 6 Space, 7 Esc or Enter) plus
// 8 times the frames waited after it, less one. The objects of the hall: its three hot spots
// (the gate's, the chest's, the window), the gate's picture, the sparks and the chest.
enum { kWayPoint, kObject, kLeft, kRight, kUp, kDown, kSpace, kKey };
constexpr uint8_t Wait(int frames)
{
    return static_cast<uint8_t>(8 * (frames - 1));
}

// The demo quest with every door open and the wolf starting in another room: random moves
// rarely win a door's puzzle, so without these the played quest would hardly leave the hall (the
// rooms behind it, the save box, the end room and its endings).
std::vector<uint8_t> OpenQuest(const fs::path& data, const char* room, uint32_t wayPoint)
{
    QuestFileRecord quest;
    if (!ReadQuestFile((data / "ted" / "quest.ted").string().c_str(), &quest))
        Fail("cannot read the demo quest");
    for (RoomRecord& each : quest.rooms)
        for (DoorRecord& door : each.doors) {
            door.hasOpen = true;
            door.open = 1;
        }
    quest.wolf.room = room;
    quest.wolf.wayPoint = wayPoint;
    const fs::path scratch = SeedFolder("quest_play") / "open.tmp";
    {
        ChunkWriter writer(scratch.c_str());
        WriteQuestBody(&writer, quest);
        if (!writer.Close())
            Fail("cannot write an open quest");
    }
    std::vector<uint8_t> bytes = ReadAll(scratch);
    fs::remove(scratch);
    return bytes;
}

void MakeOpenQuests(const fs::path& data)
{
    // Through the hall's gate and on through the garden to the tower.
    const uint8_t onward[32][2] = {
        {kRight + Wait(16), 0}, {kRight + Wait(24), 0}, {kSpace + Wait(24), 0}, {kRight + Wait(16), 0},
        {kRight + Wait(16), 0}, {kRight + Wait(24), 0}, {kSpace + Wait(24), 0}, {kRight + Wait(16), 0},
    };
    WritePlayedQuest(OpenQuest(data, "hall", 1), onward, "open_hall.ted");
    // The save box where the wolf stands, its question answered; then the library's door.
    const uint8_t save[32][2] = {
        {kSpace + Wait(16), 0}, {kKey + Wait(16), 1}, {kKey + Wait(16), 1}, {kUp + Wait(24), 0},
        {kUp + Wait(24), 0},    {kSpace + Wait(24), 0}, {kRight + Wait(16), 0}, {kSpace + Wait(16), 0},
    };
    WritePlayedQuest(OpenQuest(data, "garden", 1), save, "open_garden.ted");
    // The tower's way out into the end room, and there to the treat and the exit.
    const uint8_t end[32][2] = {
        {kRight + Wait(24), 0}, {kSpace + Wait(24), 0}, {kLeft + Wait(24), 0}, {kSpace + Wait(16), 0},
        {kLeft + Wait(24), 0},  {kLeft + Wait(24), 0},  {kSpace + Wait(24), 0}, {kKey + Wait(8), 1},
    };
    WritePlayedQuest(OpenQuest(data, "tower", 3), end, "open_tower.ted");
    // The end room itself: the treat eaten (the happy ending), or walked past to the exit.
    const uint8_t treat[32][2] = {
        {kLeft + Wait(24), 0}, {kSpace + Wait(32), 0}, {kLeft + Wait(24), 0}, {kLeft + Wait(24), 0},
        {kSpace + Wait(32), 0}, {kKey + Wait(16), 1},  {kKey + Wait(16), 1},
    };
    WritePlayedQuest(OpenQuest(data, "theend", 0), treat, "open_theend.ted");
    // The cellar's crate and barrel, each where the wolf stands on its way.
    const uint8_t cellar[32][2] = {
        {kSpace + Wait(24), 0}, {kRight + Wait(24), 0}, {kSpace + Wait(24), 0}, {kLeft + Wait(24), 0},
        {kLeft + Wait(24), 0},  {kSpace + Wait(24), 0},
    };
    WritePlayedQuest(OpenQuest(data, "cellar", 1), cellar, "open_cellar.ted");
}

void MakePlayedQuests(const fs::path& data)
{
    const std::vector<uint8_t> quest = ReadAll(data / "ted" / "quest.ted");
    // The chest taken, then the gate's puzzle, which the closing keys end as lost.
    const uint8_t door[32][2] = {
        {kObject + Wait(32), 1}, {kObject + Wait(32), 1}, {kSpace + Wait(8), 0}, {kObject + Wait(32), 0},
        {kObject + Wait(32), 0}, {kSpace + Wait(32), 0}, {kSpace + Wait(32), 0},
    };
    WritePlayedQuest(quest, door, "door.ted");
    // Walks by clicks and arrows, Space at way points, the window, a question asked and refused.
    const uint8_t walk[32][2] = {
        {kWayPoint + Wait(12), 1}, {kWayPoint + Wait(12), 2}, {kRight + Wait(10), 0}, {kSpace + Wait(4), 0},
        {kObject + Wait(12), 2},   {kLeft + Wait(10), 0},     {kUp + Wait(6), 0},     {kDown + Wait(6), 0},
        {kWayPoint + Wait(12), 0}, {kSpace + Wait(4), 0},     {kKey + Wait(6), 0},    {kKey + Wait(6), 0},
        {kObject + Wait(12), 4},   {kWayPoint + Wait(12), 3}, {kObject + Wait(12), 5}, {kSpace + Wait(8), 0},
    };
    WritePlayedQuest(quest, walk, "walk.ted");
    MakeOpenQuests(data);
}

// Each demo puzzle's block as a tree of its own: a block's offsets run forward from its first
// byte, so the block is the shortest run of bytes from there that is a whole tree.
void MakePlayedPuzzles(const fs::path& data)
{
    const std::string list = (data / "rotate.dat").string();
    const ParamBlock* root = LoadParamFile(list.c_str());
    const std::vector<uint8_t> bytes = ReadAll(list);
    for (int i = 0; i < root->Count(); ++i) {
        const OneParam* entry = root->Entry(i);
        if (entry->Type() != kParamBlock)
            continue;
        const auto* block = reinterpret_cast<const uint8_t*>(entry->MustParamBlock());
        const size_t start = static_cast<size_t>(block - reinterpret_cast<const uint8_t*>(root));
        size_t length = 4;
        while (start + length <= bytes.size() && !IsValidParamTree(&bytes[start], length))
            ++length;
        if (start + length > bytes.size())
            Fail(std::string("puzzle ") + entry->Name() + " is no tree of its own");
        std::ofstream(SeedFolder("puzzle_play") / entry->Name(), std::ios::binary)
            .write(reinterpret_cast<const char*>(&bytes[start]), static_cast<std::streamsize>(length));
    }
    FreeParamFile(root);
}

void CopyFixtures(const fs::path& folder, const char* extension, const char* target)
{
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension && entry.file_size() <= kMaxSeedBytes)
            Copy(entry.path(), target);
}

}  // namespace

void CopyRegressions(const fs::path& folder)
{
    if (!fs::is_directory(folder))
        return;
    for (const auto& target : fs::directory_iterator(folder))
        if (target.is_directory())
            for (const auto& input : fs::directory_iterator(target.path()))
                fs::copy_file(input.path(),
                              SeedFolder(target.path().filename().c_str()) / ("regression_" + input.path().filename().string()),
                              fs::copy_options::overwrite_existing);
}

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: make_seeds <demo data> <music fixtures> <wave fixtures> <regressions> <seed folder>\n");
        return 1;
    }
    Seeds = argv[5];
    fs::remove_all(Seeds);
    SortDemoFiles(argv[1]);
    CopyFixtures(argv[2], ".mp+", "musepack");
    CopyFixtures(argv[3], ".wav", "wave");
    MakePictures();
    MakeSprites();
    MakeQuestFiles();
    MakeHighScores();
    MakeSettings();
    MakePlayerNames();
    MakePlayedQuests(argv[1]);
    MakePlayedPuzzles(argv[1]);
    CopyRegressions(argv[4]);
    return 0;
}
