/*
 * Checks how WidgetScreen runs, paints and deletes the widgets added to it, on an 8 x 6 screen
 * held in BackImage. The helper widgets leave two kinds of trace: letters in a shared string,
 * which show the order of calls, and pixel values, which show who painted last (0 is the cleared
 * screen, 3 the background, 9 a Patch). The fixture builds a new screen for each test and puts the
 * global screen size back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Input.h"
#include "display/Display.h"
#include "image/Image.h"
#include "image/ScreenImages.h"
#include "platform/Message.h"
#include "ui/ScreenPresenter.h"
#include "ui/Widget.h"
#include "ui/WidgetScreen.h"

namespace {

// Writes what happens to it into a shared log; its update keeps it until told otherwise.
class LogWidget : public Widget {
public:
    // An entry is a letter for the call, then the name, so "ub~b" reads as b updated, then
    // deleted. The destructor writes too, so the string must outlive the widget.
    LogWidget(std::string* log, char name, bool keep = true) : log(log), name(name), keep(keep) {}
    ~LogWidget() override { *log += std::string("~") + name; }
    bool Update(Image* target) override
    {
        *log += std::string("u") + name;
        return keep;
    }
    void Draw(Image* target) override { *log += std::string("d") + name; }
    void OnKeyDown(int key) override { *log += std::string("k") + name + std::to_string(key); }
    void OnChar(int code, intptr_t keyData) override { *log += std::string("c") + name + static_cast<char>(code); }
    std::string* log;
    char name;
    bool keep;
};

// A widget that covers a rectangle of the screen with its own colour.
class Patch : public RectWidget {
public:
    void Draw(Image* target) override { target->surface->Fill(&rect, 9); }
    Rect GetRect() const override { return rect; }
    // The right and bottom edges lie outside: the patch covers columns 2 to 4 and rows 1 to 2, so
    // (4, 2) is its last pixel and (5, 2) is already free.
    Rect rect{2, 1, 5, 3};
};

// Adds a widget of its own to its screen on every update and every key (the first few times),
// enough for the screen's array to move to new storage meanwhile.
class Spawner : public Widget {
public:
    Spawner(std::string* log, int budget) : log(log), budget(budget) {}
    bool Update(Image* target) override
    {
        Spawn();
        return true;
    }
    void OnKeyDown(int key) override { Spawn(); }
    // Uses owner, so the spawner must be on a screen first. The first call spends the whole budget
    // and later calls add nothing, which keeps the counts in the test exact.
    void Spawn()
    {
        for (; budget > 0; --budget)
            owner->AddChild(new LogWidget(log, 'n'));
    }
    std::string* log;
    int budget;
};

struct WidgetFixture : ::testing::Test {
    void SetUp() override
    {
        savedRect = ScreenRect;
        savedHeight = ScreenHeight;
        savedWidth = ScreenWidth;
        ScreenWidth = 8;
        ScreenHeight = 6;
        ScreenRect = Rect{0, 0, 8, 6};
        InitPresenter();
        BackImage.CreateSurface(8, 6);
        BackImage.surface->Fill(nullptr, 0);
        screen = new WidgetScreen;
        screen->background = new Image;
        screen->background->CreateSurface(8, 6);
        screen->background->surface->Fill(nullptr, 3);
    }
    void TearDown() override
    {
        // A test that deletes the screen itself sets the pointer to null, and this delete then
        // does nothing. Widgets deleted here still write to log, which is alive because it is a
        // member of the fixture.
        delete screen;
        BackImage.FreePixels();
        ScreenRect = savedRect;
        ScreenWidth = savedWidth;
        ScreenHeight = savedHeight;
    }
    uint32_t At(int x, int y) const { return BackImage.surface->GetPixel(x, y); }

    WidgetScreen* screen = nullptr;
    std::string log;
    Rect savedRect;
    int savedWidth = 0;
    int savedHeight = 0;
};

}  // namespace

TEST_F(WidgetFixture, AWidgetThatEndsIsDeletedAndTheNextStillRuns)
{
    screen->AddChild(new LogWidget(&log, 'a'));
    screen->AddChild(new LogWidget(&log, 'b', false));
    screen->AddChild(new LogWidget(&log, 'c'));
    EXPECT_EQ(screen->Frame(), 0);
    // "~b" stands before "uc": a finished widget goes during the pass, not after it, and its
    // removal must not make the loop skip the next one.
    EXPECT_EQ(log, "uaub~buc");
    EXPECT_EQ(screen->widgets.count, 2);
    log.clear();
    screen->Frame();
    EXPECT_EQ(log, "uauc");
}

TEST_F(WidgetFixture, EveryWidgetSeesEveryKeyInOrder)
{
    LogWidget* hidden = new LogWidget(&log, 'a');
    hidden->Hide();
    screen->AddChild(hidden);
    screen->AddChild(new LogWidget(&log, 'b'));
    screen->OnKeyDown(13);
    screen->OnChar('x', 0);
    // Hiding a widget does not cut it off from input: a is hidden and still comes first for both
    // the key and the character.
    EXPECT_EQ(log, "ka13kb13caxcbx");
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_EQ(hidden->owner, screen);
}

TEST_F(WidgetFixture, WidgetsAddedWhileTheScreenWorksTakePartFromThenOn)
{
    screen->AddChild(new Spawner(&log, 20));
    screen->Frame();
    EXPECT_EQ(screen->widgets.count, 21);
    int updated = 0;
    for (size_t at = log.find("un"); at != std::string::npos; at = log.find("un", at + 1))
        ++updated;
    EXPECT_EQ(updated, 20);  // the new ones were updated in the same frame

    log.clear();
    screen->AddChild(new Spawner(&log, 20));
    screen->OnKeyDown(65);
    // The 21 from before, the new spawner and its 20 widgets; the first spawner has no budget left
    // and adds none.
    EXPECT_EQ(screen->widgets.count, 42);
    int keys = 0;
    for (size_t at = log.find("kn65"); at != std::string::npos; at = log.find("kn65", at + 1))
        ++keys;
    EXPECT_EQ(keys, 40);  // the 20 earlier ones and the 20 added during the call
}

TEST_F(WidgetFixture, HidingARectWidgetRestoresTheScreenAtOnce)
{
    Patch* patch = new Patch;
    screen->AddChild(patch);
    // Drawn directly, without a refresh, so the background is not on the screen yet and pixels
    // outside the patch are still 0. This lets the checks below tell a repaint of the rectangle
    // from one of the whole screen.
    patch->Draw(&BackImage);
    EXPECT_EQ(At(3, 2), 9u);
    patch->Hide();
    EXPECT_EQ(At(3, 2), 3u);
    EXPECT_EQ(At(5, 2), 0u);  // outside the widget nothing changes
    EXPECT_FALSE(patch->IsVisible());
    EXPECT_TRUE(Presenter.Current()->Contains(2, 1));
    EXPECT_TRUE(Presenter.Other()->Contains(4, 2));
    EXPECT_FALSE(Presenter.Other()->Contains(5, 2));
    patch->Show();
    EXPECT_TRUE(patch->IsVisible());
}

TEST_F(WidgetFixture, RepaintsDrawTheBackgroundThenTheWidgets)
{
    // Without widgets only the background is drawn.
    screen->RefreshAll();
    EXPECT_EQ(At(0, 0), 3u);
    EXPECT_TRUE(Presenter.Current()->Contains(7, 5));
    Image target;
    target.CreateSurface(8, 6);
    target.surface->Fill(nullptr, 0);
    screen->RedrawAll(&target);
    EXPECT_EQ(target.surface->GetPixel(7, 5), 3u);

    screen->AddChild(new Patch);
    screen->AddChild(new LogWidget(&log, 'a'));
    screen->RefreshAll();  // the base refresh draws
    EXPECT_EQ(At(2, 1), 9u);
    EXPECT_EQ(At(1, 1), 3u);
    screen->RedrawAll(&target);
    EXPECT_EQ(target.surface->GetPixel(4, 2), 9u);
    // One draw from RefreshAll and one from RedrawAll; the earlier calls came before the widget
    // was added.
    EXPECT_EQ(log, "dada");
}

TEST_F(WidgetFixture, WidgetsWorkInTheirOwnersCoordinates)
{
    LogWidget* widget = new LogWidget(&log, 'a');
    screen->AddChild(widget);
    // The position is packed with x in the low 16 bits and y in the next 16.
    OnMouseMessage(platform::MsgMouseMove, 0, 5 | 4 << 16);
    EXPECT_EQ(widget->ParentMousePos().x, 5);
    EXPECT_EQ(widget->ParentMousePos().y, 4);
    // The arguments are edges, not a size: columns -2 up to but not including 1 reach pixel (0,
    // 0), while a width of 1 would end left of the screen.
    widget->InvalidateOnParent(-2, 0, 1, 1);
    EXPECT_TRUE(Presenter.Current()->Contains(0, 0));
}

TEST_F(WidgetFixture, DestroyingTheScreenDeletesItsWidgetsAndPopsTheStack)
{
    // Read now, because the screen is gone when the value is compared.
    InputReceiver* before = screen->previous;
    screen->AddChild(new LogWidget(&log, 'a'));
    screen->AddChild(new LogWidget(&log, 'b'));
    EXPECT_EQ(CurrentReceiver, screen);
    delete screen;
    screen = nullptr;
    EXPECT_EQ(log, "~a~b");
    EXPECT_EQ(CurrentReceiver, before);
}
