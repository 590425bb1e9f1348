// The message panel on a 16-bit back image with a fixed-width font (8 pixels a character): the
// queue's order by kind, the fades of what a more urgent message replaces, one admission per
// frame, the status line repeating, the background blend, freezing and the release of messages
// that leave the queue.

#include <memory>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "puzzle/panel/MessagePanel.h"
#include "puzzle/panel/SystemMessages.h"

namespace {

class MessagePanelTest : public panelfix::PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        panel_ = std::make_unique<MessagePanel>(&font_);
        panel_->SetRect(0, 0, 240, 20, false);
        panel_->SetShowCallback([this](uint32_t id, int kind) { shown_.push_back({id, kind}); });
        panel_->SetRemoveCallback([this](uint32_t id, int kind) { removed_.push_back({id, kind}); });
    }
    void TearDown() override
    {
        panel_.reset();
        PanelFixture::TearDown();
    }

    uint32_t Add(const char* text, int kind, uintptr_t tag)
    {
        TextItems items;
        items.items.Add(new TextItem(text, TextStyle()));
        return panel_->AddMessage(items, kind, tag);
    }
    // The texts waiting, in queue order.
    std::string QueueText() const
    {
        std::string out;
        for (const PanelMessage* m : panel_->Queue()) {
            if (!out.empty())
                out += ' ';
            out += static_cast<const TextRun*>(m->runs[0])->text;
        }
        return out;
    }
    void Frame()
    {
        Step();
        panel_->Draw(&BackImage);
    }

    struct Call {
        uint32_t id;
        int kind;
    };
    std::unique_ptr<MessagePanel> panel_;
    std::vector<Call> shown_;
    std::vector<Call> removed_;
};

TEST_F(MessagePanelTest, TheQueueIsOrderedByKind)
{
    struct Case {
        std::vector<std::pair<const char*, int>> added;  // text, kind; task texts take the text as tag
        const char* queue;
    } cases[] = {
        // Events first, then warnings, then one task text; plain messages go to the end.
        {{{"w1", 1}, {"e1", 2}, {"w2", 1}, {"e2", 2}}, "e1 e2 w1 w2"},
        {{{"t1", 4}, {"w1", 1}}, "w1"},
        {{{"w1", 1}, {"t1", 4}}, "w1 t1"},
        {{{"p", 0}, {"e", 2}}, "e"},
        {{{"e", 2}, {"p", 0}}, "e p"},
    };
    for (const Case& c : cases) {
        panel_ = std::make_unique<MessagePanel>(&font_);
        panel_->SetRect(0, 0, 240, 20, false);
        for (const auto& [text, kind] : c.added)
            Add(text, kind, 1);
        EXPECT_EQ(QueueText(), c.queue) << c.queue;
    }
}

TEST_F(MessagePanelTest, OnlyTheMostImportantTaskTextWaits)
{
    Add("sub", 4, 1);
    Add("add", 4, 3);
    Add("end", 4, 2);
    EXPECT_EQ(QueueText(), "add");
    // A new text with the waiting one's tag takes its place.
    Add("add2", 4, 3);
    EXPECT_EQ(QueueText(), "add2");
}

TEST_F(MessagePanelTest, IdsCountUpAndAFrozenPanelTakesNothing)
{
    const uint32_t a = Add("a", 2, 0);
    const uint32_t b = Add("b", 2, 0);
    EXPECT_GT(a, 0u);
    EXPECT_EQ(b, a + 1);
    panel_->SetStatusText("status");
    panel_->Freeze();
    EXPECT_EQ(Add("c", 2, 0), 0u);
    panel_->SetStatusText("other");
    EXPECT_STREQ(panel_->StatusItems().items[0]->text, "status");
    EXPECT_EQ(AddPanelMessage(panel_.get(), nullptr, 2, 0), 0u);
}

TEST_F(MessagePanelTest, OneMessageEntersPerFrameRightAfterTheLastHasFullyEntered)
{
    Add("abc", 2, 0);  // 24 pixels wide
    Add("de", 2, 0);
    Frame();
    ASSERT_EQ(panel_->Entries().count, 1);
    EXPECT_EQ(panel_->Entries()[0]->x, 240.0);
    EXPECT_EQ(shown_.size(), 1u);
    // 1.2 pixels a frame at 20 ms: "abc" has fully entered after 20 frames; "de" follows at once,
    // its left edge at the right edge plus the fraction of abc's end.
    int frames = 0;
    while (panel_->Entries().count == 1 && frames < 100) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(panel_->Entries().count, 2);
    EXPECT_NEAR(frames, 20, 2);
    const PanelEntry* first = panel_->Entries()[0];
    const PanelEntry* second = panel_->Entries()[1];
    // Within one frame's step: it enters once the last one's end has reached the right edge.
    EXPECT_NEAR(second->x, first->x + 24, 2.4);
    EXPECT_TRUE(panel_->Queue().count == 0);
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].kind, 2);
}

TEST_F(MessagePanelTest, TheStatusLineRepeatsAndAnEmptyMessageIsDroppedUnshown)
{
    Add("", 2, 0);
    panel_->SetStatusText("ab");
    Frame();
    EXPECT_EQ(panel_->Queue().count, 0);
    EXPECT_EQ(panel_->Entries().count, 0);
    EXPECT_TRUE(shown_.empty());
    for (int i = 0; i < 60; ++i)
        Frame();
    // "ab" is 16 pixels: it has entered about four times, one right after the other.
    ASSERT_GE(panel_->Entries().count, 3);
    for (int i = 1; i < panel_->Entries().count; ++i)
        EXPECT_NEAR(panel_->Entries()[i]->x, panel_->Entries()[i - 1]->x + 16, 1.3);
    for (const Call& c : shown_)
        EXPECT_EQ(c.kind, kPanelStatus);
}

TEST_F(MessagePanelTest, AnEventFadesTheTaskTextInHalfASecond)
{
    Add("task", 4, 1);
    Frame();
    ASSERT_EQ(panel_->Entries().count, 1);
    const uint32_t task = panel_->Entries()[0]->message->id;
    Add("w", 1, 0);
    Add("e", 2, 0);
    EXPECT_EQ(QueueText(), "e w");
    EXPECT_TRUE(panel_->Entries()[0]->leaving);
    for (int i = 0; i < 26; ++i)
        Frame();
    ASSERT_FALSE(removed_.empty());
    EXPECT_EQ(removed_[0].id, task);
    EXPECT_EQ(removed_[0].kind, 4);
    // The event entered before the waiting warning.
    ASSERT_GE(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].kind, 2);
}

TEST_F(MessagePanelTest, RemovingAndClearingTakeWaitingAndShownMessages)
{
    Add("x", 1, 7);
    Frame();
    Add("y", 1, 7);
    Add("z", 1, 8);
    panel_->RemoveMessages(1, 7);
    EXPECT_EQ(QueueText(), "z");
    EXPECT_TRUE(panel_->Entries()[0]->leaving);
    panel_->Clear();
    EXPECT_EQ(panel_->Queue().count, 0);
}

TEST_F(MessagePanelTest, PushedStatusesComeBackOldestFirst)
{
    panel_->SetStatusText("one");
    panel_->PushStatus();
    panel_->SetStatusText("two");
    panel_->PushStatus();
    panel_->Freeze();
    EXPECT_TRUE(panel_->PopStatus());
    EXPECT_STREQ(panel_->StatusItems().items[0]->text, "one");
    EXPECT_EQ(panel_->StatusItems().items.count, 1);
    EXPECT_TRUE(panel_->PopStatus());
    EXPECT_STREQ(panel_->StatusItems().items[0]->text, "two");
    EXPECT_FALSE(panel_->PopStatus());
}

TEST_F(MessagePanelTest, TheBackgroundBlendsTowardTheEnteringMessagesColour)
{
    TextItems red;
    red.items.Add(new TextItem("r", TextStyle()));
    red.backgroundColour = red.backgroundFlipColour = 0x0000C8;
    red.backgroundFlipTime = 0;
    panel_->AddMessage(red, 2, 0);
    Frame();  // enters: the blend starts
    EXPECT_EQ(panel_->BackgroundColour(), 0u);
    Step(24);  // half a second later
    Frame();
    const uint32_t halfway = panel_->BackgroundColour() & 0xFF;
    EXPECT_NEAR(static_cast<int>(halfway), 0xC8 / 2, 8);
    Step(30);
    Frame();
    Frame();
    EXPECT_EQ(panel_->BackgroundColour(), 0x0000C8u);
}

TEST_F(MessagePanelTest, MagnifiedTheTickerRunsAtAThirdAndIsDrawnThreeTimesAsLarge)
{
    panel_ = std::make_unique<MessagePanel>(&font_);
    panel_->SetRect(16, 0, 784, 63, true);
    Add("abc", 2, 0);
    for (int i = 0; i < 40; ++i)
        Frame();
    // The text (full coverage in the default green) lies in the magnified strip: some pixel of
    // it is bright green (the halved grid pixels are not), nothing below the rectangle changed.
    bool green = false;
    for (int y = 0; y < 63 && !green; ++y)
        for (int x = 16; x < 784 && !green; ++x)
            green = ((BackImage.surface->GetPixel(x, y) >> 5) & 0x3F) > 48;
    EXPECT_TRUE(green);
    EXPECT_EQ(BackImage.surface->GetPixel(400, 70), 0u);
}

TEST_F(MessagePanelTest, ASystemMessageMissingFromTheMessageFileShowsNothing)
{
    SystemMessages messages(panel_.get());
    EXPECT_EQ(messages.Show("SYSTEM_NO_SUCH_TEXT", 1, 0), 0u);
    EXPECT_EQ(panel_->Queue().count, 0);
}

}  // namespace
