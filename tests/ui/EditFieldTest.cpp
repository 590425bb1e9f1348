#include <gtest/gtest.h>

#include <string>

#include "ToolkitFixture.h"
#include "ui/EditField.h"
#include "ui/WidgetScreen.h"

using toolkit::ToolkitTest;

namespace {

class EditFieldTest : public ToolkitTest {
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        toolkit::MakeFont(&font);
        field.font = &font;
        field.SetRect(0, 0, 20, 8);  // room for six narrow characters (18 < 20), not seven
    }
    void Type(const std::string& text)
    {
        for (char c : text)
            field.OnChar(static_cast<unsigned char>(c), 0);
    }
    BitmapFont font;
    EditField field;
};

}  // namespace

TEST_F(EditFieldTest, EditingKeys)
{
    struct Case {
        const char* start;
        int caret;
        int key;
        const char* text;
        int caretAfter;
    } cases[] = {
        {"abc", 2, 37, "abc", 1},   // Left
        {"abc", 0, 37, "abc", 0},
        {"abc", 2, 39, "abc", 3},   // Right
        {"abc", 3, 39, "abc", 3},
        {"abc", 2, 36, "abc", 0},   // Home
        {"abc", 1, 35, "abc", 3},   // End
        {"abc", 1, 46, "ac", 1},    // Delete
        {"abc", 3, 46, "abc", 3},
        {"abc", 2, 8, "ac", 1},     // Backspace
        {"abc", 0, 8, "abc", 0},
        {"abc", 3, 8, "ab", 2},
        {"abc", 1, 65, "abc", 1},   // any other key
    };
    for (const Case& c : cases) {
        field.SetText(c.start);
        field.caret = c.caret;
        field.OnKeyDown(c.key);
        EXPECT_STREQ(field.text, c.text) << c.start << " key " << c.key << " at " << c.caret;
        EXPECT_EQ(field.caret, c.caretAfter) << c.start << " key " << c.key << " at " << c.caret;
    }
}

TEST_F(EditFieldTest, TypingInsertsAtTheCaretAndKeepsInsideTheWidth)
{
    field.SetRect(0, 0, 23, 8);
    Type("ace");
    field.caret = 1;
    Type("b");
    EXPECT_STREQ(field.text, "abce");
    EXPECT_EQ(field.caret, 2);
    // Four narrow characters make 12 pixels: a wide one makes 18, which fits in 23; a second
    // one would make 24 and is dropped, a narrow one (21) still fits.
    Type("W");
    EXPECT_STREQ(field.text, "abWce");
    Type("W");
    EXPECT_STREQ(field.text, "abWce");
    Type("x");
    EXPECT_STREQ(field.text, "abWxce");
    EXPECT_EQ(field.caret, 4);
    Type("y");
    EXPECT_STREQ(field.text, "abWxce");
}

TEST_F(EditFieldTest, ControlCharactersNeverEnterButCodePageLettersDo)
{
    Type("a\r\tb");
    EXPECT_STREQ(field.text, "ab");
    field.OnChar(0xC4, 0);  // a Windows-1251 letter (this font draws it with its space glyph)
    EXPECT_EQ(static_cast<unsigned char>(field.text[2]), 0xC4);
    field.OnChar(-60, 0);   // the same byte from a signed char
    EXPECT_EQ(static_cast<unsigned char>(field.text[3]), 0xC4);
}

TEST_F(EditFieldTest, TheTextIsCappedAtTheLongestNameTheSettingsKeep)
{
    field.SetRect(0, 0, 100000, 8);
    Type(std::string(70, 'a'));
    EXPECT_EQ(field.Length(), EditField::kMaxLength);
    field.SetText(std::string(80, 'b').c_str());
    EXPECT_EQ(field.Length(), EditField::kMaxLength);
}

TEST_F(EditFieldTest, SetTextKeepsTheCaretInsideTheText)
{
    field.SetText("abcdef");
    field.caret = 5;
    field.SetText("abc");
    EXPECT_EQ(field.caret, 3);
    field.caret = 1;
    field.SetText("xyz");
    EXPECT_EQ(field.caret, 1);
    field.CaretToEnd();
    EXPECT_EQ(field.caret, 3);
}

TEST_F(EditFieldTest, TheCaretBlinksInTheSecondHalfOfEverySixTenths)
{
    EXPECT_FALSE(EditField::CaretShownAt(0.0));
    EXPECT_FALSE(EditField::CaretShownAt(0.29));
    EXPECT_TRUE(EditField::CaretShownAt(0.31));
    EXPECT_TRUE(EditField::CaretShownAt(0.59));
    EXPECT_FALSE(EditField::CaretShownAt(0.61));
    EXPECT_TRUE(EditField::CaretShownAt(12.0 + 0.45));
}

TEST_F(EditFieldTest, DrawsOverTheOwnersBackgroundInsideItsRectangle)
{
    MakeScreen(30, 12);
    WidgetScreen screen;
    screen.background = new Image;
    screen.background->CreateSurface(30, 12);
    screen.background->surface->Fill(nullptr, PixelOf(0x808080));
    auto* owned = new EditField;
    owned->font = &font;
    owned->colour = 0xFFFFFF;
    owned->SetRect(2, 2, 20, 8);
    owned->SetText("abcdefgh");  // wider than the field when set directly: clipped on drawing
    screen.AddChild(owned);
    BackImage.surface->Fill(nullptr, 0);
    screen.Frame();
    EXPECT_GE(BackImage.surface->GetPixel(2, 2), 0xF000u);  // text, blended near white
    EXPECT_EQ(BackImage.surface->GetPixel(3, 9), PixelOf(0x808080));  // below the text, in the field
    EXPECT_EQ(BackImage.surface->GetPixel(22, 2), 0u);       // outside the field
    EXPECT_EQ(BackImage.surface->GetPixel(1, 1), 0u);
}
