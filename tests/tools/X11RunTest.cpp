// The game on a real X server (Xvfb), without a window manager and with one (openbox): full
// screen fills the display with the picture letterboxed into the window's real size; the drawn
// cursor is where the pointer is from the start; a quick click (press and release at once, as
// a touchpad's tap) presses a button; losing the display ends the game promptly with its own
// exit code, the sound thread stopped, leaving no crash log.

#include "GameRun.h"

// After the test headers: Xlib defines macros (None, Bool, Status) that they use as names.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

class X11Run : public gamerun::GameRun {
protected:
    void SetUp() override
    {
        GameRun::SetUp();
        if (access("/usr/bin/Xvfb", X_OK) != 0)
            GTEST_SKIP() << "Xvfb is not installed (tools/install-deps.sh installs it)";
    }

    void TearDown() override
    {
        if (game_ > 0) {
            kill(game_, SIGKILL);
            waitpid(game_, nullptr, 0);
        }
        if (windowManager_ > 0) {
            kill(windowManager_, SIGKILL);
            waitpid(windowManager_, nullptr, 0);
        }
        if (display_)
            XCloseDisplay(display_);
        StopServer();
        GameRun::TearDown();
    }

    // Starts Xvfb on a free display of the given size and connects to it.
    void StartServer(int width, int height)
    {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        server_ = fork();
        ASSERT_GE(server_, 0);
        if (server_ == 0) {
            // The server must not outlive the test, nor hold the test runner's output open.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(pipeFds[0]);
            const std::string fd = std::to_string(pipeFds[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        std::string number;
        char c;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(pipeFds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        displayName_ = ":" + number;
        display_ = XOpenDisplay(displayName_.c_str());
        ASSERT_NE(display_, nullptr);
    }

    // A window manager on the server, once it has taken the screen.
    void StartWindowManager()
    {
        if (access("/usr/bin/openbox", X_OK) != 0)
            GTEST_SKIP() << "openbox is not installed (tools/install-deps.sh installs it)";
        windowManager_ = fork();
        ASSERT_GE(windowManager_, 0);
        if (windowManager_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            setenv("DISPLAY", displayName_.c_str(), 1);
            setenv("HOME", root_.c_str(), 1);
            freopen("/dev/null", "w", stdout);
            freopen("/dev/null", "w", stderr);
            execl("/usr/bin/openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
            _exit(127);
        }
        const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
        ASSERT_TRUE(WaitFor([&] { return WindowProperty(DefaultRootWindow(display_), check, XA_WINDOW) != 0; }, 10s))
            << "the window manager did not start";
        ASSERT_TRUE(WindowManagerTakesWindows()) << "the window manager does not take new windows";
    }

    // An openbox that has only just taken the screen may still lose a window's map request: the
    // window never shows, and SDL waits for it to show for good. A probe window, mapped again
    // until the manager has framed it, shows that it now takes them.
    bool WindowManagerTakesWindows()
    {
        const Window root = DefaultRootWindow(display_);
        const Window probe = XCreateSimpleWindow(display_, root, 0, 0, 16, 16, 0, 0, 0);
        bool taken = false;
        for (int attempt = 0; attempt < 20 && !taken; ++attempt) {
            XMapWindow(display_, probe);
            XFlush(display_);
            taken = WaitFor(
                [&] {
                    const Window parent = ParentOf(probe);
                    return parent != 0 && parent != root;
                },
                500ms);
        }
        XDestroyWindow(display_, probe);
        XSync(display_, False);
        return taken;
    }

    Window ParentOf(Window window)
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        return parent;
    }

    // Real X input, as a player's mouse and keyboard make it.
    void Xdotool(const std::string& arguments)
    {
        if (access("/usr/bin/xdotool", X_OK) != 0)
            GTEST_SKIP() << "xdotool is not installed (tools/install-deps.sh installs it)";
        const std::string command = "DISPLAY=" + displayName_ + " xdotool " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // The first 32-bit item of a window property, or 0.
    unsigned long WindowProperty(Window window, Atom property, Atom type)
    {
        Atom actualType = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        unsigned long value = 0;
        if (XGetWindowProperty(display_, window, property, 0, 1, False, type, &actualType, &format, &items, &after,
                               &data) == Success &&
            data && items == 1 && format == 32)
            value = *reinterpret_cast<unsigned long*>(data);
        if (data)
            XFree(data);
        return value;
    }

    // The game's own window (inside a window manager's frame, when there is one), or 0.
    Window ClientWindow(Window under = 0)
    {
        if (!under)
            under = DefaultRootWindow(display_);
        const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(display_, under, &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i) {
                XWindowAttributes a;
                if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable)
                    continue;
                found = WindowProperty(children[i], pidAtom, XA_CARDINAL) == static_cast<unsigned long>(game_)
                            ? children[i]
                            : ClientWindow(children[i]);
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    // How the 800 x 600 picture lies in the game's window: scaled to fit, centred.
    struct Placement {
        int left = 0, top = 0;
        double scale = 1;
    };
    Placement PicturePlacement(Window window)
    {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display_, window, &a))
            return {};
        const double scale = std::min(a.width / 800.0, a.height / 600.0);
        int left = 0, top = 0;
        Window child;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &left, &top, &child);
        return {left + static_cast<int>((a.width - 800 * scale) / 2), top + static_cast<int>((a.height - 600 * scale) / 2),
                scale};
    }

    // Where the pointer is over the picture, as the X server has it.
    bool PointerOverPicture(Window window, int* x, int* y)
    {
        Window root, child;
        int rootX, rootY, windowX, windowY;
        unsigned int buttons;
        if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &windowX, &windowY,
                           &buttons))
            return false;
        const Placement p = PicturePlacement(window);
        *x = static_cast<int>(std::floor((rootX - p.left) / p.scale));
        *y = static_cast<int>(std::floor((rootY - p.top) / p.scale));
        return true;
    }

    // What the display shows of the 40 x 40 pixels of the picture around a point.
    std::vector<uint32_t> ScreenAround(Window window, int x, int y)
    {
        const Placement p = PicturePlacement(window);
        std::vector<uint32_t> pixels;
        XImage* shown = XGetImage(display_, DefaultRootWindow(display_), p.left + static_cast<int>((x - 20) * p.scale),
                                  p.top + static_cast<int>((y - 20) * p.scale), static_cast<unsigned>(40 * p.scale),
                                  static_cast<unsigned>(40 * p.scale), AllPlanes, ZPixmap);
        if (!shown)
            return pixels;
        for (int row = 0; row < shown->height; row += 2)
            for (int column = 0; column < shown->width; column += 2)
                pixels.push_back(static_cast<uint32_t>(XGetPixel(shown, column, row)));
        XDestroyImage(shown);
        return pixels;
    }

    // Moves the pointer to a point of the picture.
    void MoveOverPicture(Window window, int x, int y)
    {
        const Placement p = PicturePlacement(window);
        Xdotool("mousemove " + std::to_string(p.left + static_cast<int>((x + 0.5) * p.scale)) + " " +
                std::to_string(p.top + static_cast<int>((y + 0.5) * p.scale)));
    }

    // The place in a frame dump, near a point, where the cursor sprite's opaque pixels show
    // best (any of its frames); the share of them that match there.
    double CursorNear(const std::string& dump, int nearX, int nearY, int* foundX, int* foundY)
    {
        Image shown, cursor;
        if (!LoadPngFile(&shown, (root_ + "/" + dump + ".png").c_str()) ||
            !LoadPngFile(&cursor, (root_ + "/data/bmp/cursor.png").c_str()) || !cursor.alpha)
            return 0;
        struct Dot {
            int x, y, frame;
            uint32_t colour;
        };
        std::vector<Dot> dots;
        constexpr int kFrame = 32;
        for (int y = 0; y < cursor.height; ++y)
            for (int x = 0; x < cursor.width; ++x)
                if (cursor.alpha[y * cursor.width + x] == 255)
                    dots.push_back({x, y % kFrame, y / kFrame, cursor.surface->GetPixel(x, y) & 0xFFFFFF});
        double best = 0;
        for (int py = nearY - 24; py <= nearY + 24; ++py)
            for (int px = nearX - 24; px <= nearX + 24; ++px)
                for (int frame = 0; frame < cursor.height / kFrame; ++frame) {
                    int match = 0, count = 0;
                    for (const Dot& d : dots) {
                        if (d.frame != frame)
                            continue;
                        const int x = px + d.x, y = py + d.y;
                        if (x < 0 || y < 0 || x >= shown.width || y >= shown.height)
                            continue;
                        ++count;
                        const uint32_t got = shown.surface->GetPixel(x, y) & 0xFFFFFF;
                        bool near = true;
                        for (int shift = 0; shift < 24; shift += 8)
                            near = near && std::abs(int((got >> shift) & 255) - int((d.colour >> shift) & 255)) <= 16;
                        match += near;
                    }
                    if (count && match / double(count) > best) {
                        best = match / double(count);
                        *foundX = px;
                        *foundY = py;
                    }
                }
        return best;
    }

    void StopServer()
    {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
            server_ = 0;
        }
    }

    // The game on the server, with a script and an empty settings file (full screen unless -s).
    void StartGame(const std::string& switches, const std::string& script,
                   const std::string& sound = "SDL_AUDIODRIVER=dummy")
    {
        const std::string scriptPath = root_ + "/script.txt";
        std::ofstream(scriptPath) << script;
        // In the sanitizer build the libraries behind SDL's real video (D-Bus) keep blocks to the
        // end, which LeakSanitizer would report as the game's; the headless runs watch the
        // game's own memory.
        const std::string command = "cd '" + root_ + "/data' && exec env -u QUELLORA_BACKEND -u QUELLORA_DEBUG DISPLAY=" +
                                    displayName_ + " ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" " + sound +
                                    " QUELLORA_SCRIPT='" + scriptPath +
                                    "' QUELLORA_DUMP='" + root_ + "' QUELLORA_SETTINGS='" + root_ +
                                    "/settings.conf' XDG_DATA_HOME='" + root_ + "' '" + QUELLORA_GAME + "' " +
                                    switches + " > '" + root_ + "/log.txt' 2>&1";
        game_ = fork();
        ASSERT_GE(game_, 0);
        if (game_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    template <typename Condition>
    bool WaitFor(Condition condition, std::chrono::milliseconds limit)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (condition())
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return condition();
    }

    // The game's top-level window, or 0.
    Window GameWindow()
    {
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        Window found = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count; ++i) {
                XWindowAttributes a;
                if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable)
                    found = children[i];
            }
        }
        if (children)
            XFree(children);
        return found;
    }

    // The game's exit status once it has ended within the limit; -1 while it runs.
    int WaitForExit(std::chrono::milliseconds limit, int* status)
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(game_, status, WNOHANG) == game_) {
                game_ = 0;
                return 0;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    Display* display_ = nullptr;
    std::string displayName_;
    pid_t server_ = 0;
    pid_t windowManager_ = 0;
    pid_t game_ = 0;
};

}  // namespace

TEST_F(X11Run, FullScreenWithoutAWindowManagerLetterboxesThePictureOverTheDisplay)
{
    // 16:10: the 4:3 picture scaled by 4/3 to 1067 x 800, with bars left and right.
    StartServer(1280, 800);
    StartGame("", "60 dump logo\n1000 quit\n");
    ASSERT_TRUE(WaitFor([&] { return DumpExists("logo"); }, 20s));
    // Nobody carries out the full-screen request here: the game covers the display itself.
    ASSERT_TRUE(WaitFor(
        [&] {
            XWindowAttributes a;
            const Window w = GameWindow();
            return w && XGetWindowAttributes(display_, w, &a) && a.width == 1280 && a.height == 800;
        },
        5s));
    std::this_thread::sleep_for(300ms);
    XImage* screen = XGetImage(display_, DefaultRootWindow(display_), 0, 0, 1280, 800, AllPlanes, ZPixmap);
    ASSERT_NE(screen, nullptr);
    Image logo;
    ASSERT_TRUE(LoadPngFile(&logo, (root_ + "/logo.png").c_str()));
    const double scale = 800.0 / 600.0;
    const int left = static_cast<int>((1280 - 800 * scale) / 2);
    int close = 0, samples = 0, darkBars = 0, barSamples = 0;
    for (int y = 4; y < 800; y += 16) {
        for (int x = 2; x < 1280; x += 16) {
            const uint32_t shown = static_cast<uint32_t>(XGetPixel(screen, x, y)) & 0xFFFFFF;
            if (x < left - 2 || x > 1280 - left + 2) {
                ++barSamples;
                darkBars += shown == 0;
                continue;
            }
            const int gx = static_cast<int>((x - left) / scale), gy = static_cast<int>(y / scale);
            if (gx < 1 || gx >= 799 || gy < 1 || gy >= 599)
                continue;
            const uint32_t wanted = logo.surface->GetPixel(gx, gy) & 0xFFFFFF;
            bool near = true;
            for (int shift = 0; shift < 24; shift += 8)
                near = near && std::abs(int((shown >> shift) & 255) - int((wanted >> shift) & 255)) <= 24;
            close += near;
            ++samples;
        }
    }
    XDestroyImage(screen);
    EXPECT_GT(close, samples * 9 / 10) << close << " of " << samples;
    EXPECT_EQ(darkBars, barSamples);
}

TEST_F(X11Run, LosingTheDisplayEndsTheGamePromptlyWithItsOwnExitCode)
{
    StartServer(1024, 768);
    // Windowed, on the menu with its music playing.
    StartGame("-s", "60 dump shown\n100000 quit\n");
    ASSERT_TRUE(WaitFor([&] { return DumpExists("shown"); }, 20s));
    XCloseDisplay(display_);
    display_ = nullptr;
    StopServer();
    int status = 0;
    ASSERT_EQ(WaitForExit(5s, &status), 0) << "the game went on without its display";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 3);
    // Nothing crashed on the way out.
    for (const auto& entry : fs::recursive_directory_iterator(root_))
        EXPECT_NE(entry.path().filename(), "XErrH.log") << entry.path();
}

TEST_F(X11Run, WithoutASoundCardTheGameSaysOnceThatItRunsSilent)
{
    StartServer(1024, 768);
    // ALSA asked for a card that is not there, as on a machine without one.
    StartGame("-s", "60 dump shown\n70 quit\n", "SDL_AUDIODRIVER=alsa ALSA_CARD=NoSuchCard ALSA_PCM_CARD=NoSuchCard");
    int status = 0;
    ASSERT_EQ(WaitForExit(30s, &status), 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(root_ + "/log.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(log, "No sound device could be opened: the game runs without sound.\n");
}

namespace {

struct DesktopCase {
    const char* name;
    bool windowManager;
    const char* switches;
};

const DesktopCase kDesktops[] = {
    {"WindowWithoutAWindowManager", false, "-s"},
    {"FullScreenWithoutAWindowManager", false, ""},
    {"WindowWithAWindowManager", true, "-s"},
    {"FullScreenWithAWindowManager", true, ""},
};

void PrintTo(const DesktopCase& desktop, std::ostream* out)
{
    *out << desktop.name;
}

class X11Desktop : public X11Run, public testing::WithParamInterface<DesktopCase> {};

}  // namespace

TEST_P(X11Desktop, DrawnCursorIsWhereThePointerIsFromTheStart)
{
    StartServer(1024, 768);
    if (GetParam().windowManager)
        StartWindowManager();
    // Away from the middle of the display, inside where the window comes up; nothing moves the
    // pointer once the game runs.
    Xdotool("mousemove 400 300");
    StartGame(GetParam().switches, "450 dump menu\n100000 quit\n");
    // The menu is up from about frame 430; a busy machine may take a while to get there.
    ASSERT_TRUE(WaitFor([&] { return DumpExists("menu"); }, 120s));
    const Window window = ClientWindow();
    ASSERT_NE(window, 0u);
    int x = 0, y = 0;
    ASSERT_TRUE(PointerOverPicture(window, &x, &y));
    ASSERT_TRUE(x >= 0 && y >= 0 && x < 800 - 32 && y < 600 - 32) << "the pointer is off the picture at " << x << ", " << y;
    int foundX = -1, foundY = -1;
    EXPECT_GT(CursorNear("menu", x, y, &foundX, &foundY), 0.9) << "no cursor near the pointer at " << x << ", " << y;
    EXPECT_LE(std::abs(foundX - x), 1) << foundX << ", " << foundY << " for the pointer at " << x << ", " << y;
    EXPECT_LE(std::abs(foundY - y), 1) << foundX << ", " << foundY << " for the pointer at " << x << ", " << y;
}

TEST_P(X11Desktop, QuickClickPressesAButton)
{
    StartServer(1024, 768);
    if (GetParam().windowManager)
        StartWindowManager();
    StartGame(GetParam().switches, "450 dump menu\n100000 quit\n");
    // The menu is up from about frame 430; a busy machine may take a while to get there.
    ASSERT_TRUE(WaitFor([&] { return DumpExists("menu"); }, 120s));
    const Window window = ClientWindow();
    ASSERT_NE(window, 0u);
    // The exit button, pressed and released at once: the end-game question comes up, and
    // Enter answers it. Without the click Enter would only show the credits.
    MoveOverPicture(window, 400, 530);
    std::this_thread::sleep_for(300ms);
    const std::vector<uint32_t> before = ScreenAround(window, 400, 300);
    Xdotool("click 1");
    // The question box covers the middle of the picture once it is up.
    WaitFor(
        [&] {
            const std::vector<uint32_t> now = ScreenAround(window, 400, 300);
            int changed = 0;
            for (size_t i = 0; i < now.size() && i < before.size(); ++i)
                changed += now[i] != before[i];
            return changed * 3 > static_cast<int>(before.size());
        },
        20s);
    Xdotool("key Return");
    int status = 0;
    ASSERT_EQ(WaitForExit(10s, &status), 0) << "the click did not press the exit button";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, X11Desktop, testing::ValuesIn(kDesktops),
                         [](const testing::TestParamInfo<DesktopCase>& info) { return info.param.name; });
