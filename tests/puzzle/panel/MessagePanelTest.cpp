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
        panel_->SetShowCallback([this](uint32_t id, PanelKind kind) { shown_.push_back({id, kind}); });
        panel_->SetRemoveCallback([this](uint32_t id, PanelKind kind) { removed_.push_back({id, kind}); });
    }
    void TearDown() override
    {
        panel_.reset();
        PanelFixture::TearDown();
    }

    uint32_t Add(const char* text, PanelKind kind, uintptr_t tag)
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
        PanelKind kind;
    };
    std::unique_ptr<MessagePanel> panel_;
    std::vector<Call> shown_;
    std::vector<Call> removed_;
};

TEST_F(MessagePanelTest, TheQueueIsOrderedByKind)
{
    struct Case {
        std::vector<std::pair<const char*, PanelKind>> added;  // text, kind
        const char* queue;
    } cases[] = {
        // Events first, then warnings, then one task text; a kind the queue does not order (the
        // status line's) goes to the end.
        {{{"w1", kPanelWarning}, {"e1", kPanelEvent}, {"w2", kPanelWarning}, {"e2", kPanelEvent}}, "e1 e2 w1 w2"},
        {{{"t1", kPanelTaskText}, {"w1", kPanelWarning}}, "w1"},
        {{{"w1", kPanelWarning}, {"t1", kPanelTaskText}}, "w1 t1"},
        {{{"p", kPanelStatus}, {"e", kPanelEvent}}, "e"},
        {{{"e", kPanelEvent}, {"p", kPanelStatus}}, "e p"},
    };
    for (const Case& c : cases) {
        panel_ = std::make_unique<MessagePanel>(&font_);
        panel_->SetRect(0, 0, 240, 20, false);
        for (const auto& [text, kind] : c.added)
            Add(text, kind, kPanelSubGoalText);
        EXPECT_EQ(QueueText(), c.queue) << c.queue;
    }
}

TEST_F(MessagePanelTest, OnlyTheMostImportantTaskTextWaits)
{
    Add("sub", kPanelTaskText, kPanelSubGoalText);
    Add("add", kPanelTaskText, kPanelBonusBallText);
    Add("end", kPanelTaskText, kPanelTaskEndText);
    EXPECT_EQ(QueueText(), "add");
    // A new text with the waiting one's tag takes its place.
    Add("add2", kPanelTaskText, kPanelBonusBallText);
    EXPECT_EQ(QueueText(), "add2");
}

TEST_F(MessagePanelTest, IdsCountUpAndAFrozenPanelTakesNothing)
{
    const uint32_t a = Add("a", kPanelEvent, kPanelNoTag);
    const uint32_t b = Add("b", kPanelEvent, kPanelNoTag);
    EXPECT_GT(a, 0u);
    EXPECT_EQ(b, a + 1);
    panel_->SetStatusText("status");
    panel_->Freeze();
    EXPECT_EQ(Add("c", kPanelEvent, kPanelNoTag), 0u);
    panel_->SetStatusText("other");
    EXPECT_STREQ(panel_->StatusItems().items[0]->text, "status");
    EXPECT_EQ(AddPanelMessage(panel_.get(), nullptr, kPanelEvent, kPanelNoTag), 0u);
}

TEST_F(MessagePanelTest, OneMessageEntersPerFrameRightAfterTheLastHasFullyEntered)
{
    Add("abc", kPanelEvent, kPanelNoTag);  // 24 pixels wide
    Add("de", kPanelEvent, kPanelNoTag);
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
    EXPECT_EQ(shown_[1].kind, kPanelEvent);
}

TEST_F(MessagePanelTest, TheStatusLineRepeatsAndAnEmptyMessageIsDroppedUnshown)
{
    Add("", kPanelEvent, kPanelNoTag);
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
    Add("task", kPanelTaskText, kPanelSubGoalText);
    Frame();
    ASSERT_EQ(panel_->Entries().count, 1);
    const uint32_t task = panel_->Entries()[0]->message->id;
    Add("w", kPanelWarning, kPanelNoTag);
    Add("e", kPanelEvent, kPanelNoTag);
    EXPECT_EQ(QueueText(), "e w");
    EXPECT_TRUE(panel_->Entries()[0]->leaving);
    for (int i = 0; i < 26; ++i)
        Frame();
    ASSERT_FALSE(removed_.empty());
    EXPECT_EQ(removed_[0].id, task);
    EXPECT_EQ(removed_[0].kind, kPanelTaskText);
    // The event entered before the waiting warning.
    ASSERT_GE(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].kind, kPanelEvent);
}

TEST_F(MessagePanelTest, RemovingAndClearingTakeWaitingAndShownMessages)
{
    Add("x", kPanelWarning, 7);
    Frame();
    Add("y", kPanelWarning, 7);
    Add("z", kPanelWarning, 8);
    panel_->RemoveMessages(kPanelWarning, 7);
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
    panel_->AddMessage(red, kPanelEvent, kPanelNoTag);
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
    Add("abc", kPanelEvent, kPanelNoTag);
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
    EXPECT_EQ(messages.Show("SYSTEM_NO_SUCH_TEXT", kPanelWarning, kPanelNoTag), 0u);
    EXPECT_EQ(panel_->Queue().count, 0);
}

}  // namespace
