// The interface toolkit's pictures: the question and closing dialogs in both language folders
// ("bmp\rus\QuestionEndGame", "QuestionEndQuest", ..., "bmp\eng\The End"), their buttons
// "bmp\interface\ok" and "bmp\interface\cancel" in the states up, select and down, the digits
// "bmp\number\0" to "9" of the counters, and the slider set "bmp\interface\slider". Texts:
// content/interface/questions.txt.
//
// The dialogs are 264 x 150: the buttons (58 x 44) stand at fixed places on them (ok 14 pixels
// from the left edge at y 89..92, cancel 14 from the right at 95..98, the closing picture's ok in
// the middle at 104, 90). The arrows also have the blinking looks "_up_blink" and "_select_blink"
// that the page buttons of the menu boards show while there is more to see.

#include "AssetFamilies.h"

#include "BoardArt.h"
#include "Canvas.h"
#include "PictureFiles.h"

#include <cmath>
#include <sstream>

namespace {

constexpr int kDialogWidth = 264;
constexpr int kDialogHeight = 150;
constexpr int kButtonWidth = kSmallButtonWidth;
constexpr int kButtonHeight = kSmallButtonHeight;

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line, '|'))
        lines.push_back(line);
    return lines;
}

// The dialog's frame and its text in the upper part, above the buttons.
void DrawDialog(const BuildContext& context, Canvas& canvas, const std::string& text)
{
    cairo_t* cr = canvas.Cr();
    RoundedRect(cr, 2, 2, kDialogWidth - 4, kDialogHeight - 4, 14);
    FillFramed(cr, 0x404D75, 0x171A2E, 0, kDialogHeight, 3);

    const std::vector<std::string> lines = SplitLines(text);
    // One line large, two smaller, three smaller still and closer, all above the buttons.
    const size_t count = lines.size();
    const double size = count > 2 ? 16 : count > 1 ? 18 : 24;
    const double first = count > 2 ? 30 : count > 1 ? 38 : 52;
    const double step = count > 2 ? 21 : 26;
    SetRgb(cr, 0xF4E8C0);
    for (size_t i = 0; i < count; ++i)
        CentredText(cr, FontFace(context, Face::SansBold), size, lines[i], kDialogWidth / 2.0, first + step * i, 2, 0x181008);
}

enum class ButtonState { Up, Select, Down };

// A rounded button with a symbol: a tick for ok, a cross for cancel. Pressed it sinks and darkens.
void DrawButton(Canvas& canvas, bool ok, ButtonState state)
{
    cairo_t* cr = canvas.Cr();
    const double sink = state == ButtonState::Down ? 2 : 0;
    const uint32_t top = ok ? (state == ButtonState::Select ? 0x78D878 : 0x50B050)
                            : (state == ButtonState::Select ? 0xE88070 : 0xC05444);
    const uint32_t bottom = state == ButtonState::Down ? 0x202020 : (ok ? 0x205A20 : 0x5A2018);
    const double faceTop = ok ? kOkFaceTop : kCancelFaceTop;
    RoundedRect(cr, 3, faceTop + sink, kButtonWidth - 6, kButtonFaceHeight - sink, 10);
    FillFramed(cr, top, bottom, 0, kButtonHeight, 2, state == ButtonState::Select ? 0xFFF0B0 : kFrameGold);

    const double cx = kButtonWidth / 2.0;
    const double cy = faceTop + kButtonFaceHeight / 2.0 + sink;
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetRgb(cr, 0xFFFFFF);
    if (ok) {
        cairo_move_to(cr, cx - 11, cy);
        cairo_line_to(cr, cx - 3, cy + 8);
        cairo_line_to(cr, cx + 12, cy - 9);
    } else {
        cairo_move_to(cr, cx - 8, cy - 8);
        cairo_line_to(cr, cx + 8, cy + 8);
        cairo_move_to(cr, cx + 8, cy - 8);
        cairo_line_to(cr, cx - 8, cy + 8);
    }
    cairo_stroke(cr);
}

void BuildButtons(BuildContext& context)
{
    const std::pair<ButtonState, const char*> states[] = {
        {ButtonState::Up, "_up"}, {ButtonState::Select, "_select"}, {ButtonState::Down, "_down"}};
    for (const bool ok : {true, false}) {
        for (const auto& [state, suffix] : states) {
            Canvas canvas(kButtonWidth, kButtonHeight, true);
            DrawButton(canvas, ok, state);
            context.data.Write(std::string("bmp\\interface\\") + (ok ? "ok" : "cancel") + suffix + ".png",
                               PngBytes(canvas));
        }
    }
}

void BuildDialogs(BuildContext& context)
{
    for (const BuildContext::Line& line : context.ReadTable("interface/questions.txt")) {
        if (line.words.size() < 3)
            throw BuildError("interface/questions.txt:" + std::to_string(line.number) + ": picture, language, text");
        // Picture names may hold blanks ("The End"); the table writes them with '_'.
        std::string picture = line.words[0];
        for (char& c : picture) {
            if (c == '_')
                c = ' ';
        }
        std::string text = line.words[2];
        for (size_t i = 3; i < line.words.size(); ++i)
            text += " " + line.words[i];
        Canvas canvas(kDialogWidth, kDialogHeight, true);
        DrawDialog(context, canvas, text);
        context.data.Write("bmp\\" + line.words[1] + "\\" + picture + ".png", KeyedPngBytes(canvas));
    }
}

// Opaque digits of one size, as on the wheels of a mechanical counter.
void BuildDigits(BuildContext& context)
{
    for (int digit = 0; digit < 10; ++digit) {
        Canvas canvas(22, 30, false);
        cairo_t* cr = canvas.Cr();
        cairo_pattern_t* drum = cairo_pattern_create_linear(0, 0, 0, 30);
        cairo_pattern_add_color_stop_rgb(drum, 0, 0.10, 0.10, 0.12);
        cairo_pattern_add_color_stop_rgb(drum, 0.5, 0.26, 0.26, 0.30);
        cairo_pattern_add_color_stop_rgb(drum, 1, 0.10, 0.10, 0.12);
        cairo_set_source(cr, drum);
        cairo_paint(cr);
        cairo_pattern_destroy(drum);
        SetRgb(cr, 0xF4E8C0);
        CentredText(cr, FontFace(context, Face::SansBold), 24, std::to_string(digit), 11, 24);
        context.data.Write("bmp\\number\\" + std::to_string(digit) + ".png", PngBytes(canvas));
    }
}

// The slider: arrows in three states, the filled and the empty track of one size, a thumb.
void BuildSlider(BuildContext& context)
{
    const std::string name = "bmp\\interface\\slider";
    const std::pair<const char*, uint32_t> looks[] = {{"_up", 0xB08C40},
                                                          {"_down", 0x705420},
                                                          {"_select", 0xE8C060},
                                                          {"_up_blink", 0xF8E890},
                                                          {"_select_blink", 0xFFFAD8}};
    for (const bool leftArrow : {true, false}) {
        for (const auto& [suffix, colour] : looks) {
            Canvas canvas(28, 28, true);
            cairo_t* cr = canvas.Cr();
            cairo_arc(cr, 14, 14, 12, 0, 2 * M_PI);
            SetRgb(cr, colour);
            cairo_fill(cr);
            SetRgb(cr, 0x201408);
            const double tip = leftArrow ? 7 : 21;
            const double back = leftArrow ? 19 : 9;
            cairo_move_to(cr, tip, 14);
            cairo_line_to(cr, back, 7);
            cairo_line_to(cr, back, 21);
            cairo_close_path(cr);
            cairo_fill(cr);
            context.data.Write(name + (leftArrow ? "_left" : "_right") + suffix + ".png", PngBytes(canvas));
        }
    }
    for (const bool full : {true, false}) {
        Canvas canvas(200, 14, true);
        cairo_t* cr = canvas.Cr();
        RoundedRect(cr, 1, 1, 198, 12, 6);
        const uint32_t colour = full ? 0x50B050 : 0x303848;
        FillFramed(cr, colour, colour, 0, 14, 1.5);
        context.data.Write(name + (full ? "_left" : "_right") + ".png", PngBytes(canvas));
    }
    Canvas thumb(14, 26, true);
    RoundedRect(thumb.Cr(), 1, 1, 12, 24, 4);
    SetRgb(thumb.Cr(), 0xF4E8C0);
    cairo_fill(thumb.Cr());
    context.data.Write(name + "_bar.png", PngBytes(thumb));
}

}  // namespace

void BuildInterface(BuildContext& context)
{
    BuildButtons(context);
    BuildDialogs(context);
    BuildDigits(context);
    BuildSlider(context);
}
