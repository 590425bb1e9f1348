#include "platform/VideoBackend.h"

namespace platform {

namespace {

// No window at all: the surfaces live in memory, input comes from the script, and the game
// is always the active application.
class HeadlessBackend : public VideoBackend {
public:
    bool IsHeadless() const override { return true; }
    bool Start() override { return true; }
    bool DesktopFormat(PixelFormat* format) override
    {
        *format = PixelFormat::Bgrx32();
        return true;
    }
    bool OpenWindow(const char*, int, bool, int, int) override { return true; }
    void CloseWindow() override {}
    bool BindScreen(bool, int, int, bool) override { return true; }
    void UnbindScreen() override {}
    void SetVerticalSync(bool) override {}
    void ShowCursor(bool) override {}
    void Show(const uint32_t*) override {}
    bool WantsPixels() const override { return false; }
    void CollectEvents() override {}
    // Nothing can ever arrive; an application that waits for activation gets it at once.
    void WaitEvents() override { PostActivation(true); }
};

}  // namespace

VideoBackend* CreateHeadlessBackend()
{
    return new HeadlessBackend;
}

}  // namespace platform
