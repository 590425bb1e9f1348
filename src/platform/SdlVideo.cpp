#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Dialog.h"
#include "platform/FloatingPoint.h"
#include "platform/Keys.h"
#include "platform/VideoBackend.h"
#include "platform/X11Display.h"

namespace platform {

namespace {

constexpr int kGameIconId = 101;
constexpr int kIconSize = 32;
// Without a vertical retrace to wait for (a virtual display, a driver that ignores it) a
// present still takes at least this long, so the frame loop never spins a core.
constexpr Uint32 kMinimumFrameMs = 15;
// A window manager carries out a full-screen request within this time; a window whose size
// still differs from what SDL believes after it was not made full screen by anybody.
constexpr Uint32 kFullScreenGraceMs = 500;

// Said when no display can show the game (over ssh, on a machine without a desktop session).
const char kNoDisplay[] =
    "No display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set, or the display "
    "refused): start it from a desktop session. QUELLORA_BACKEND=headless runs it without a window.\n";

// SDL falls back to drivers that show nothing when it finds no display: the game would run
// unseen and unheard by whoever started it.
bool ShowsNothing(const char* driver)
{
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// The game's icon: the wheel of rings and sectors, drawn here so the program needs no resource.
SDL_Surface* CreateIcon()
{
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kIconSize, kIconSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon)
        return nullptr;
    const double centre = (kIconSize - 1) / 2.0;
    for (int y = 0; y < kIconSize; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < kIconSize; ++x) {
            const double dx = x - centre, dy = y - centre;
            const double r = std::sqrt(dx * dx + dy * dy);
            const int ring = static_cast<int>(r / 5.0);
            const int sector = static_cast<int>((std::atan2(dy, dx) + M_PI) / (M_PI / 4.0));
            Uint32 colour = 0;
            if (r < 15.5) {
                static const Uint32 kColours[4] = {0xFFE8B030, 0xFF3070D0, 0xFF30A050, 0xFFD04040};
                colour = std::fabs(r - 15.0) < 1.0 || std::fmod(r, 5.0) < 0.8 ? 0xFF202020
                                                                             : kColours[(ring + sector) & 3];
            }
            row[x] = colour;
        }
    }
    return icon;
}

int BitsOfFormat(Uint32 format)
{
    switch (SDL_BYTESPERPIXEL(format)) {
    case 2: return format == SDL_PIXELFORMAT_RGB555 || format == SDL_PIXELFORMAT_ARGB1555 ? 15 : 16;
    case 3: return 24;
    default: return 32;
    }
}

class SdlBackend : public VideoBackend {
public:
    ~SdlBackend() override
    {
        FloatingPointMask mask;
        UnbindScreen();
        CloseWindow();
        if (started_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool IsHeadless() const override { return false; }

    bool Start() override
    {
        FloatingPointMask mask;
        if (started_)
            return true;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // Without a display server only the console's own screen can show a picture; asking
        // the others would only fill the terminal with their complaints.
        const bool noDisplayServer = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
        if (noDisplayServer && !std::getenv("SDL_VIDEODRIVER"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "kmsdrm");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            DebugOutput(noDisplayServer ? kNoDisplay : (std::string("SDL video: ") + SDL_GetError() + "\n").c_str());
            return false;
        }
        if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            DebugOutput(kNoDisplay);
            return false;
        }
        started_ = true;
        WatchForDisplayLoss();
        return true;
    }

    bool DesktopFormat(PixelFormat* format) override
    {
        FloatingPointMask mask;
        SDL_DisplayMode mode;
        if (!started_ || SDL_GetDesktopDisplayMode(0, &mode) != 0)
            return false;
        *format = PixelFormat::FromBits(BitsOfFormat(mode.format));
        return true;
    }

    bool OpenWindow(const char* caption, int iconId, bool fullScreen, int width, int height) override
    {
        FloatingPointMask mask;
        const Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
        window_ = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window_) {
            DebugOutput((std::string("SDL window: ") + SDL_GetError() + "\n").c_str());
            return false;
        }
        // The window may shrink (the picture scales with it) but never grow past the game's size.
        SDL_SetWindowMaximumSize(window_, width, height);
        SDL_SetWindowMinimumSize(window_, width / 4, height / 4);
        if (iconId == kGameIconId) {
            if (SDL_Surface* icon = CreateIcon()) {
                SDL_SetWindowIcon(window_, icon);
                SDL_FreeSurface(icon);
            }
        }
        SDL_StartTextInput();
        SDL_RaiseWindow(window_);
        // SDL may put Xlib's handler back while it makes a window.
        WatchForDisplayLoss();
        return true;
    }

    void CloseWindow() override
    {
        FloatingPointMask mask;
        if (window_)
            SDL_DestroyWindow(window_);
        window_ = nullptr;
    }

    bool BindScreen(bool fullScreen, int width, int height, bool vsync) override
    {
        FloatingPointMask mask;
        UnbindScreen();
        if (!window_)
            return false;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (!renderer_)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            DebugOutput((std::string("SDL renderer: ") + SDL_GetError() + "\n").c_str());
            return false;
        }
        // Letterboxed, aspect kept, mouse positions mapped back to the picture by SDL.
        SDL_RenderSetLogicalSize(renderer_, width, height);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture_) {
            DebugOutput((std::string("SDL texture: ") + SDL_GetError() + "\n").c_str());
            UnbindScreen();
            return false;
        }
        width_ = width;
        height_ = height;
        vsync_ = vsync;
        fullScreenRequested_ = fullScreen;
        mismatchSince_ = 0;
        if (fullScreen) {
            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            fullScreenRequestedAt_ = SDL_GetTicks();
        }
        FollowPointer();
        return true;
    }

    void UnbindScreen() override
    {
        FloatingPointMask mask;
        const bool wasBound = renderer_ != nullptr;
        if (texture_)
            SDL_DestroyTexture(texture_);
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        texture_ = nullptr;
        renderer_ = nullptr;
        // Leaving the screen leaves full screen, so a message box shown next is visible.
        if (window_ && wasBound)
            SDL_SetWindowFullscreen(window_, 0);
        if (window_ && coveringWindow_)
            RestoreWindow();
        fullScreenRequested_ = false;
    }

    void SetVerticalSync(bool wait) override
    {
        FloatingPointMask mask;
        vsync_ = wait;
        if (renderer_)
            SDL_RenderSetVSync(renderer_, wait ? 1 : 0);
    }

    void ShowCursor(bool show) override
    {
        FloatingPointMask mask;
        if (show != cursorShown_)
            SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
        cursorShown_ = show;
    }

    void Show(const uint32_t* pixels) override
    {
        FloatingPointMask mask;
        if (!renderer_ || !texture_)
            return;
        CheckFullScreenCarriedOut();
        SDL_UpdateTexture(texture_, nullptr, pixels, width_ * 4);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
        if (vsync_) {
            const Uint32 spent = SDL_GetTicks() - lastShow_;
            if (spent < kMinimumFrameMs)
                SDL_Delay(kMinimumFrameMs - spent);
        }
        lastShow_ = SDL_GetTicks();
    }

    bool WantsPixels() const override { return renderer_ != nullptr; }

    void CollectEvents() override
    {
        FloatingPointMask mask;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            Translate(event);
    }

    void WaitEvents() override
    {
        FloatingPointMask mask;
        SDL_WaitEventTimeout(nullptr, 250);
    }

private:
    // A full-screen request that nobody carried out (no window manager, or one that ignores
    // it) leaves the window at its old size while SDL scales for the display's: the picture
    // would show cropped and clicks land wrong. Once that has lasted past the grace time the
    // window covers the display itself, borderless; from then on SDL follows the window's real
    // size, so the picture is letterboxed into it and the mouse mapped back through the same
    // transform, whatever size the window ends up with.
    void CheckFullScreenCarriedOut()
    {
        if (!fullScreenRequested_ || coveringWindow_)
            return;
        int realWidth = 0, realHeight = 0, width = 0, height = 0;
        if (!RealWindowSize(window_, &realWidth, &realHeight))
            return;
        SDL_GetWindowSize(window_, &width, &height);
        if (realWidth == width && realHeight == height) {
            mismatchSince_ = 0;
            return;
        }
        const Uint32 now = SDL_GetTicks();
        if (mismatchSince_ == 0)
            mismatchSince_ = std::max<Uint32>(now, 1);
        if (now - fullScreenRequestedAt_ >= kFullScreenGraceMs && now - mismatchSince_ >= kFullScreenGraceMs)
            CoverDisplay();
    }

    void CoverDisplay()
    {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &bounds) != 0)
            return;
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowMaximumSize(window_, bounds.w, bounds.h);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        coveringWindow_ = true;
    }

    // Back to the game's own window of width_ x height_, centred.
    void RestoreWindow()
    {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, width_, height_);
        SDL_SetWindowMaximumSize(window_, width_, height_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        coveringWindow_ = false;
    }

    // The pointer stays where it is when the window moves or changes size under it (a window
    // manager carrying out full screen, the game covering the display itself, SDL putting the
    // pointer in the middle of a full-screen window), and no motion tells where it now is over
    // the picture: the game would draw its cursor elsewhere than the pointer acts. So whenever
    // the window's place or size changes, the pointer's position is asked for and delivered as
    // a move, mapped to the picture as SDL maps the motion events.
    void FollowPointer()
    {
        if (!window_ || !renderer_)
            return;
        int x = 0, y = 0;
        if (!PointerInWindow(window_, &x, &y)) {
            if (SDL_GetMouseFocus() != window_)
                return;
            SDL_GetMouseState(&x, &y);
        }
        float pictureX = 0, pictureY = 0;
        SDL_RenderWindowToLogical(renderer_, x, y, &pictureX, &pictureY);
        PostMouseMove(static_cast<int>(std::floor(pictureX)), static_cast<int>(std::floor(pictureY)));
    }

    void Translate(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_QUIT:
            PostCloseRequest();
            break;
        case SDL_WINDOWEVENT:
            // A window closed by a display switch may still report its focus going away.
            if (!window_ || event.window.windowID != SDL_GetWindowID(window_))
                break;
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: PostActivation(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: PostActivation(false); break;
            case SDL_WINDOWEVENT_EXPOSED: PostPaint(); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                PostPaint();
                FollowPointer();
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MOVED: FollowPointer(); break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const KeyInfo* key = KeyFromUsage(event.key.keysym.scancode))
                PostKey(*key, event.type == SDL_KEYDOWN, event.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            PostTypedText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            PostMouseMove(event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT)
                PostMouseButton(event.button.button == SDL_BUTTON_LEFT, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        default:
            break;
        }
    }

    bool started_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool vsync_ = true;
    bool fullScreenRequested_ = false;
    Uint32 fullScreenRequestedAt_ = 0;
    Uint32 mismatchSince_ = 0;
    bool coveringWindow_ = false;
    Uint32 lastShow_ = 0;
    bool cursorShown_ = true;
};

}  // namespace

VideoBackend* CreateSdlBackend()
{
    return new SdlBackend;
}

}  // namespace platform
