// The game on a real X server without a window manager (Xvfb): full screen fills the display
// with the picture letterboxed into the window's real size, and losing the display ends the
// game promptly with its own exit code, the sound thread stopped, leaving no crash log.

#include "GameRun.h"

// After the test headers: Xlib defines macros (None, Bool, Status) that they use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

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

    void StopServer()
    {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
            server_ = 0;
        }
    }

    // The game on the server, with a script and an empty settings file (full screen unless -s).
    void StartGame(const std::string& switches, const std::string& script)
    {
        const std::string scriptPath = root_ + "/script.txt";
        std::ofstream(scriptPath) << script;
        const std::string command = "cd '" + root_ + "/data' && exec env -u QUELLORA_BACKEND -u QUELLORA_DEBUG DISPLAY=" +
                                    displayName_ + " SDL_AUDIODRIVER=dummy QUELLORA_SCRIPT='" + scriptPath +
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
