// The free-play board's thumbnails "bmp\shoot\<name>" (114 x 85, the size of a screenshot shrunk
// seven times): one for every puzzle named in any of the puzzle lists content/dat/rotate*.txt,
// so a puzzle added to a list gets its thumbnail with the next build. Each is the puzzle's own
// opening screen, as the game sets it up on the data just built (its kind's rings, sector
// pictures and colours, its balls and the tube of reserve balls): the game's puzzle screen is
// loaded off screen on a headless display and its picture shrunk, each puzzle in a child process
// of its own. The deal is seeded the same for every puzzle, so the pictures are the same on every
// build.

#include "AssetFamilies.h"

#include "Canvas.h"
#include "ParamCompiler.h"
#include "PictureFiles.h"

#include "base/GameValues.h"
#include "base/ParamTree.h"
#include "base/Random.h"
#include "display/Display.h"
#include "display/MessagePump.h"
#include "draw/BitmapFont.h"
#include "image/Image.h"
#include "image/ImageFolders.h"
#include "image/ScreenImages.h"
#include "platform/Message.h"
#include "platform/Video.h"
#include "puzzle/PuzzleScreen.h"
#include "ui/InstallDisplayHooks.h"
#include "ui/ScreenPresenter.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 114;
constexpr int kHeight = 85;
constexpr int kShrink = 7;
// The frame clock of the thumbnails' runs, and the frames from a puzzle's set-up until its panels
// stand (they slide in for 1 s after four frames).
constexpr const char* kFrameMs = "100";
constexpr int kOpeningFrames = 16;
// Thumbnails made at the same time, at most.
constexpr size_t kMaxChildren = 8;

struct PuzzleList {
    std::string file;
    std::string messages;  // the message file its text keys index, as the game names it
    std::vector<uint8_t> tree;
};

// The puzzle lists rotate*.txt in name order, each with its message file (rotate_e.txt reads
// message_e.dat).
std::vector<PuzzleList> ReadPuzzleLists(const BuildContext& context)
{
    const fs::path folder = fs::path(context.contentDir) / "dat";
    std::vector<std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        const std::string file = e.path().filename().string();
        if (e.is_regular_file() && file.rfind("rotate", 0) == 0 && e.path().extension() == ".txt")
            files.push_back(file);
    }
    std::sort(files.begin(), files.end());
    std::vector<PuzzleList> lists;
    for (const std::string& file : files) {
        PuzzleList list;
        list.file = "dat/" + file;
        std::string error;
        if (!CompileParamText(context.ReadSource(list.file), &list.tree, &error))
            throw BuildError(list.file + ":" + error);
        if (!IsValidParamTree(list.tree.data(), list.tree.size()))
            throw BuildError(list.file + ": not a parameter tree");
        list.messages = "message" + fs::path(file).stem().string().substr(6) + ".dat";
        lists.push_back(std::move(list));
    }
    return lists;
}

// The game's display, fonts and presenter on a headless screen, in the data folder, for as long
// as the thumbnails are made.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::string& dataRoot) : savedFolder(fs::current_path())
    {
        // Always headless, in one pixel format, with no script: the environment of the build
        // must not change the pictures.
        setenv("QUELLORA_BACKEND", "headless", 1);
        setenv("QUELLORA_FORMAT", "32", 1);
        setenv("QUELLORA_FRAME_MS", kFrameMs, 1);
        unsetenv("QUELLORA_SCRIPT");
        unsetenv("QUELLORA_DUMP");
        fs::current_path(dataRoot);
        if (!LoadFonts())
            throw BuildError("the built fonts do not load");
        ConfigData = LoadParamFile("config.dat");
        InstallDisplayHooks();
        if (CreateAppWindow(platform::DefaultWindowProcedure, 101, false, 800, 600, 16) != kDisplayOk)
            throw BuildError("no headless display");
        platform::UseRunClock();
        InitPresenter();
        // No window procedure of the game's here to hear the headless window activated: the
        // frames run as in an active game.
        AppActive = true;
        SetImageFolder("bmp\\");
    }
    ~HeadlessGame()
    {
        AppActive = false;
        ReleaseDirectDraw();
        FreeParamFile(MessageData);
        MessageData = nullptr;
        FreeParamFile(ConfigData);
        ConfigData = nullptr;
        fs::current_path(savedFolder);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    void UseMessages(const std::string& file)
    {
        FreeParamFile(MessageData);
        MessageData = LoadParamFile(file.c_str());
    }

private:
    fs::path savedFolder;
};

// What the puzzle screen shows once the puzzle has opened, in 0x00RRGGBB pixels of 800 x 600:
// set up off screen and brought in as the game does, then played for kOpeningFrames frames (no
// key is pressed, so the balls wait) while the panels slide in.
std::vector<uint32_t> OpeningScreen(const ParamBlock* puzzle, const char* name)
{
    SeedGameRandom(1);
    CrtSrand(1);
    SetLives(3);
    SetBallReserve(4);
    Image picture;
    picture.CreateSurface(ScreenWidth, ScreenHeight);
    std::swap(BackImage.surface, picture.surface);
    PuzzleScreen* screen = new PuzzleScreen;
    const bool loaded = screen->LoadTask(puzzle, name);
    std::swap(BackImage.surface, picture.surface);
    if (!loaded)
        throw BuildError(std::string(name) + ": its wheel layout does not load");
    CopyImage(&BackImage, &picture);
    bool skip = true;
    for (int frame = 0; frame < kOpeningFrames && CurrentPuzzleScreen && PumpMessages(&skip); ++frame) {
        CurrentPuzzleScreen->RestoreBackground();
        CurrentPuzzleScreen->Frame();
    }
    if (!CurrentPuzzleScreen)
        throw BuildError(std::string(name) + ": the puzzle ended as it opened");
    std::vector<uint32_t> pixels(static_cast<size_t>(ScreenWidth) * ScreenHeight);
    platform::ConvertForDisplay(*BackImage.surface, platform::GammaRamp::Identity(), pixels.data(), ScreenWidth);
    delete CurrentPuzzleScreen;
    return pixels;
}

void ShrinkInto(std::vector<uint32_t>& screen, Canvas* canvas)
{
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(screen.data()), CAIRO_FORMAT_RGB24, ScreenWidth, ScreenHeight, ScreenWidth * 4);
    cairo_t* cr = canvas->Cr();
    cairo_save(cr);
    cairo_scale(cr, 1.0 / kShrink, 1.0 / kShrink);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(source);
}

// One puzzle's thumbnail, made in a process of its own into scratchFile.
struct Thumbnail {
    const ParamBlock* puzzle;
    std::string name;
    std::string messages;
    std::string scratchFile;
};

// The child's whole work: the game, fresh, sets the puzzle up and the shrunk screen is written.
int MakeThumbnail(const BuildContext& context, const Thumbnail& thumbnail)
{
    try {
        HeadlessGame game(context.data.Root());
        game.UseMessages(thumbnail.messages);
        std::vector<uint32_t> screen = OpeningScreen(thumbnail.puzzle, thumbnail.name.c_str());
        Canvas canvas(kWidth, kHeight, false);
        ShrinkInto(screen, &canvas);
        const std::vector<uint8_t> png = PngBytes(canvas);
        std::ofstream out(thumbnail.scratchFile, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return out ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contentbuilder: thumbnail %s: %s\n", thumbnail.name.c_str(), e.what());
        return 1;
    }
}

// Every thumbnail in a child process of its own, a few at a time: the game's state is global, so
// each puzzle starts from a fresh one (its picture depends on nothing made before it), and the
// puzzles' set-ups, mostly the decoding of their pictures, run side by side.
void MakeThumbnails(const BuildContext& context, const std::vector<Thumbnail>& thumbnails)
{
    const size_t atOnce = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMaxChildren);
    std::fflush(nullptr);
    size_t next = 0, running = 0;
    bool failed = false;
    while (next < thumbnails.size() || running > 0) {
        if (next < thumbnails.size() && running < atOnce && !failed) {
            const pid_t child = fork();
            if (child == 0)
                _exit(MakeThumbnail(context, thumbnails[next]));
            if (child < 0)
                throw BuildError("cannot start a process for a thumbnail");
            ++next;
            ++running;
            continue;
        }
        if (running == 0)
            break;
        int status = 0;
        if (wait(&status) < 0)
            throw BuildError("lost a thumbnail's process");
        --running;
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    if (failed)
        throw BuildError("a thumbnail was not made");
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        throw BuildError("cannot read " + path);
    return bytes;
}

}  // namespace

void BuildScreenshots(BuildContext& context)
{
    const std::vector<PuzzleList> lists = ReadPuzzleLists(context);
    // The first list that names a puzzle draws it: the lists of one game share their puzzles.
    std::vector<Thumbnail> thumbnails;
    std::set<std::string> named;
    const fs::path scratch = fs::absolute(fs::path(context.workDir) / "shoot");
    fs::create_directories(scratch);
    for (const PuzzleList& list : lists) {
        const auto* root = reinterpret_cast<const ParamBlock*>(list.tree.data());
        for (int i = 0; i < root->Count(); ++i) {
            const OneParam* entry = root->Entry(i);
            if (entry->Type() != kParamBlock)
                throw BuildError(list.file + ": " + entry->Name() + " is not a puzzle block");
            if (named.insert(entry->Name()).second)
                thumbnails.push_back({ParamEntryBlock(entry), entry->Name(), list.messages,
                                      (scratch / (std::string(entry->Name()) + ".png")).string()});
        }
    }
    MakeThumbnails(context, thumbnails);
    for (const Thumbnail& t : thumbnails) {
        context.data.Write("bmp\\shoot\\" + t.name + ".png", ReadFileBytes(t.scratchFile));
        fs::remove(t.scratchFile);
    }
}
