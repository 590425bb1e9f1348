// The main menu's boards and their buttons. Boards without words (the game loads them from
// "bmp\interface\", whatever the language): "doska_load" (the saved games and the free-play
// puzzles), "doska_fame" (high scores), "doska_credits", "doska_namelist"; with words, in both
// language folders: "bmp\<lang>\interface\doska_newgame". Buttons: "interface\fame\Beginner",
// "Master", "interface\new\beginner", "master" (the level choices, a sprout and a crown),
// "interface\trash", "interface\up", "interface\down". Words: content/menu/words.txt.
//
// The fixed points the game uses, in board coordinates:
// - load and free play: page arrows (free play only) at (58, 13) and (371, 12); the strip (43, 107) - (444, 131)
//   where the player's name or the puzzle's description is written; the grid places at x 50, 186,
//   323 and y 164, 265, 367 (thumbnails 114 x 85); ok (31, 461), cancel (397, 464);
// - fame: the list (46, 140) - (436, 375), the level buttons at (0, 383) and (241, 383), its only
//   button ok at (397, 461);
// - credits: the text (40, 136) - (442, 415), ok at (397, 464);
// - name list: up (37, 94), the list (40, 171) - (443, 396), down (36, 405), trash (219, 459),
//   ok (31, 461), cancel (397, 464);
// - new game: the name field (43, 215) 397 x 23, the level buttons at (0, 346) and (241, 346),
//   ok (31, 461), cancel (397, 464).

#include "AssetFamilies.h"

#include "BoardArt.h"
#include "Canvas.h"
#include "PictureFiles.h"
#include "PictureWords.h"

#include <cmath>
#include <string>

namespace {

const char* const kLanguages[] = {"rus", "eng"};
const std::pair<ButtonLook, const char*> kLooks[] = {
    {ButtonLook::Up, "_up"}, {ButtonLook::Select, "_select"}, {ButtonLook::Down, "_down"}};

constexpr int kChoiceHeight = 58;

std::string BoardWord(const BuildContext& context, const std::string& key, const std::string& language)
{
    return TableWord(context, "menu/words.txt", key, language);
}

// A title emblem in the top of a board without words: a gold medallion with a symbol.
void DrawEmblem(cairo_t* cr, double cx, double cy, void (*symbol)(cairo_t*))
{
    cairo_arc(cr, cx, cy, 30, 0, 2 * M_PI);
    cairo_pattern_t* fill = cairo_pattern_create_radial(cx - 8, cy - 10, 3, cx, cy, 32);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.91, 0.60);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.60, 0.42, 0.09);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 2.5);
    SetRgb(cr, 0x5A3C0C);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    SetRgb(cr, 0x3A2408);
    symbol(cr);
    cairo_restore(cr);
}

void CupSymbol(cairo_t* cr)
{
    cairo_move_to(cr, -14, -14);
    cairo_line_to(cr, 14, -14);
    cairo_curve_to(cr, 14, 4, 6, 8, 3, 8);
    cairo_line_to(cr, 3, 13);
    cairo_line_to(cr, 9, 16);
    cairo_line_to(cr, -9, 16);
    cairo_line_to(cr, -3, 13);
    cairo_line_to(cr, -3, 8);
    cairo_curve_to(cr, -6, 8, -14, 4, -14, -14);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void ScrollSymbol(cairo_t* cr)
{
    cairo_rectangle(cr, -12, -16, 24, 32);
    cairo_fill(cr);
    SetRgb(cr, 0xFFE89A);
    for (int k = 0; k < 4; ++k) {
        cairo_rectangle(cr, -8, -11 + 7 * k, 16, 2.5);
        cairo_fill(cr);
    }
}

void PeopleSymbol(cairo_t* cr)
{
    for (const double x : {-8.0, 8.0}) {
        cairo_arc(cr, x, -8, 6, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_arc(cr, x, 12, 10, M_PI, 2 * M_PI);
        cairo_fill(cr);
    }
}

void GridSymbol(cairo_t* cr)
{
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            cairo_rectangle(cr, -15 + 11 * col, -12 + 9 * row, 8, 6);
            cairo_fill(cr);
        }
}

// The strip or panel the game writes into: black, framed in gold.
void DrawPanel(cairo_t* cr, double left, double top, double right, double bottom, uint32_t fill)
{
    SetRgb(cr, kFrameGold);
    cairo_rectangle(cr, left - 3, top - 3, right - left + 6, bottom - top + 6);
    cairo_fill(cr);
    SetRgb(cr, fill);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
}

// The sprout of the beginner and the crown of the master.
void LevelSymbol(cairo_t* cr, bool master, double cx, double cy)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (master) {
        SetRgb(cr, 0xF0C040);
        cairo_move_to(cr, -20, 10);
        cairo_line_to(cr, -22, -10);
        cairo_line_to(cr, -10, 0);
        cairo_line_to(cr, 0, -14);
        cairo_line_to(cr, 10, 0);
        cairo_line_to(cr, 22, -10);
        cairo_line_to(cr, 20, 10);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else {
        SetRgb(cr, 0x6CC85A);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 0, 14);
        cairo_line_to(cr, 0, -2);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, -2);
        cairo_curve_to(cr, -4, -14, -18, -14, -20, -8);
        cairo_curve_to(cr, -14, 0, -4, 0, 0, -2);
        cairo_fill(cr);
        cairo_move_to(cr, 0, 2);
        cairo_curve_to(cr, 4, -8, 16, -8, 18, -4);
        cairo_curve_to(cr, 12, 4, 4, 4, 0, 2);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A pair of level buttons: the left one at x 0 of the board and the right one at rightX, both
// with their faces mirrored about the board's middle.
void BuildLevelButtons(BuildContext& context, const std::string& folder, const char* beginner, const char* master,
                       int rightX)
{
    for (const auto& [look, suffix] : kLooks) {
        for (const bool isMaster : {false, true}) {
            const double x = isMaster ? rightX : 0;
            const double* face = isMaster ? kRightChoiceFace : kLeftChoiceFace;
            Canvas canvas(static_cast<int>(face[1] - x + kChoiceMargin), kChoiceHeight, true);
            DrawChoicePlaque(canvas.Cr(), face[0] - x, face[1] - x, kChoiceHeight, look);
            LevelSymbol(canvas.Cr(), isMaster, (face[0] + face[1]) / 2 - x, kChoiceHeight / 2.0 + (look == ButtonLook::Down ? 2 : 0));
            context.data.Write(folder + (isMaster ? master : beginner) + suffix + ".png", KeyedPngBytes(canvas));
        }
    }
}

// A round button with an arrow or a bin; faceLeft places the face in the picture so that the up
// and down buttons of the name list stand in one column although the game sets them a pixel apart.
void BuildRoundButton(BuildContext& context, const std::string& name, int width, double faceLeft, int kind)
{
    for (const auto& [look, suffix] : kLooks) {
        Canvas canvas(width, 44, true);
        cairo_t* cr = canvas.Cr();
        const double cx = faceLeft + 20, cy = 22 + (look == ButtonLook::Down ? 2 : 0);
        cairo_arc(cr, cx, cy, 19, 0, 2 * M_PI);
        SetRgb(cr, look == ButtonLook::Select ? 0xE8C060 : look == ButtonLook::Down ? 0x705420 : 0xB08C40);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetRgb(cr, 0x5A3C0C);
        cairo_stroke(cr);
        SetRgb(cr, 0x201408);
        if (kind == 0 || kind == 1) {
            const double s = kind == 0 ? -1 : 1;
            cairo_move_to(cr, cx, cy + 10 * s);
            cairo_line_to(cr, cx - 10, cy - 6 * s);
            cairo_line_to(cr, cx + 10, cy - 6 * s);
            cairo_close_path(cr);
            cairo_fill(cr);
        } else {
            cairo_rectangle(cr, cx - 8, cy - 6, 16, 17);
            cairo_fill(cr);
            cairo_rectangle(cr, cx - 11, cy - 11, 22, 3);
            cairo_fill(cr);
            cairo_rectangle(cr, cx - 3, cy - 14, 6, 3);
            cairo_fill(cr);
        }
        context.data.Write(name + suffix + ".png", KeyedPngBytes(canvas));
    }
}

void BuildLoadBoard(BuildContext& context)
{
    Canvas canvas(kBoardWidth, kBoardHeight, true);
    cairo_t* cr = canvas.Cr();
    DrawBoardFrame(cr, kBoardWidth, kBoardHeight);
    // No seats for the free-play board's page arrows: the load-game board shows this picture too,
    // without arrows, and the arrows stand well on the frame by themselves.
    DrawEmblem(cr, kBoardWidth / 2.0, 62, GridSymbol);
    DrawPanel(cr, 43, 107, 444, 131, 0x000000);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int x = col == 0 ? 50 : col == 1 ? 186 : 323;
            const int y = row == 0 ? 164 : row == 1 ? 265 : 367;
            DrawSeat(cr, x - 3, y - 3, 114 + 6, 85 + 6);
        }
    DrawOkCancelSeats(cr, 31, 461, 397, 464);
    context.data.Write("bmp\\interface\\doska_load.png", KeyedPngBytes(canvas));
}

void BuildFameBoard(BuildContext& context)
{
    Canvas canvas(kBoardWidth, kBoardHeight, true);
    cairo_t* cr = canvas.Cr();
    DrawBoardFrame(cr, kBoardWidth, kBoardHeight);
    DrawEmblem(cr, kBoardWidth / 2.0, 70, CupSymbol);
    // The list's box reaches past the list at the left, so that two-digit ranks keep clear of it.
    DrawPanel(cr, 36, 140, 442, 375, 0x10141E);
    DrawSeat(cr, 397 - 3, 461 + kCancelFaceTop - 3, kSmallButtonWidth + 6, kButtonFaceHeight + 6);
    context.data.Write("bmp\\interface\\doska_fame.png", KeyedPngBytes(canvas));
    BuildLevelButtons(context, "bmp\\interface\\fame\\", "Beginner", "Master", 241);
}

void BuildCreditsBoard(BuildContext& context)
{
    Canvas canvas(kBoardWidth, kBoardHeight, true);
    cairo_t* cr = canvas.Cr();
    DrawBoardFrame(cr, kBoardWidth, kBoardHeight);
    DrawEmblem(cr, kBoardWidth / 2.0, 68, ScrollSymbol);
    // The game fills the text area itself; the frame shows around it. The game writes the
    // credits in green, which reads on a dark panel (on khaki it did not).
    DrawPanel(cr, 40, 136, 442, 415, 0x10141E);
    DrawSeat(cr, 397 - 3, 464 + kCancelFaceTop - 3, kSmallButtonWidth + 6, kButtonFaceHeight + 6);
    context.data.Write("bmp\\interface\\doska_credits.png", KeyedPngBytes(canvas));
}

void BuildNameListBoard(BuildContext& context)
{
    Canvas canvas(kBoardWidth, kBoardHeight, true);
    cairo_t* cr = canvas.Cr();
    DrawBoardFrame(cr, kBoardWidth, kBoardHeight);
    DrawEmblem(cr, kBoardWidth / 2.0, 62, PeopleSymbol);
    DrawSeat(cr, 37 - 3, 94 + 3 - 3, 46, 38 + 6);
    DrawSeat(cr, 37 - 3, 405 + 3 - 3, 46, 38 + 6);
    DrawPanel(cr, 40, 171, 443, 396, 0x10141E);
    DrawSeat(cr, 219 + 4 - 3, 459 + 3 - 3, 46, 44);
    DrawOkCancelSeats(cr, 31, 461, 397, 464);
    context.data.Write("bmp\\interface\\doska_namelist.png", KeyedPngBytes(canvas));
    // The up button stands at x 37, the down button at 36: their faces meet in one column.
    BuildRoundButton(context, "bmp\\interface\\up", 44, 0, 0);
    BuildRoundButton(context, "bmp\\interface\\down", 45, 1, 1);
    BuildRoundButton(context, "bmp\\interface\\trash", 48, 4, 2);
}

void BuildNewGameBoard(BuildContext& context)
{
    for (const char* language : kLanguages) {
        Canvas canvas(kBoardWidth, kBoardHeight, true);
        cairo_t* cr = canvas.Cr();
        DrawBoardFrame(cr, kBoardWidth, kBoardHeight);
        SetRgb(cr, 0xF0D070);
        CentredText(cr, FontFace(context, Face::SerifBold), 36, BoardWord(context, "newgame_title", language),
                    kBoardWidth / 2.0, 80, 3, 0x181008);
        SetRgb(cr, 0xF4E8C0);
        CentredText(cr, FontFace(context, Face::SansBold), 22, BoardWord(context, "newgame_name", language),
                    kBoardWidth / 2.0, 196, 2, 0x181008);
        DrawPanel(cr, 43, 215, 43 + 397, 215 + 23, 0x000000);
        // The panel left the drawing colour black, which is also the board's colour key.
        SetRgb(cr, 0xF4E8C0);
        CentredText(cr, FontFace(context, Face::SansBold), 20, BoardWord(context, "newgame_level", language),
                    kBoardWidth / 2.0, 334, 2, 0x181008);
        DrawOkCancelSeats(cr, 31, 461, 397, 464);
        context.data.Write(std::string("bmp\\") + language + "\\interface\\doska_newgame.png", KeyedPngBytes(canvas));
    }
    BuildLevelButtons(context, "bmp\\interface\\new\\", "beginner", "master", 241);
}

}  // namespace

void DrawBoardFrame(cairo_t* cr, int width, int height)
{
    RoundedRect(cr, 2, 2, width - 4, height - 4, 22);
    FillFramed(cr, 0x3A4468, 0x12162A, 0, height, 4);
}

void DrawSeat(cairo_t* cr, double x, double y, double w, double h)
{
    RoundedRect(cr, x, y, w, h, 8);
    SetRgb(cr, 0x0C0E18);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5);
    SetRgb(cr, 0x8A7440);
    cairo_move_to(cr, x + 6, y + h - 0.75);
    cairo_line_to(cr, x + w - 6, y + h - 0.75);
    cairo_stroke(cr);
}

void DrawOkCancelSeats(cairo_t* cr, int okX, int okY, int cancelX, int cancelY)
{
    DrawSeat(cr, okX - 3, okY + kOkFaceTop - 3, kSmallButtonWidth + 6, kButtonFaceHeight + 6);
    DrawSeat(cr, cancelX - 3, cancelY + kCancelFaceTop - 3, kSmallButtonWidth + 6, kButtonFaceHeight + 6);
}

void DrawChoicePlaque(cairo_t* cr, double faceLeft, double faceRight, double height, ButtonLook look)
{
    const double sink = look == ButtonLook::Down ? 2 : 0;
    RoundedRect(cr, faceLeft, 4 + sink, faceRight - faceLeft, height - 8, 10);
    const uint32_t face = look == ButtonLook::Down ? 0x6A5418 : look == ButtonLook::Select ? 0x3A4A6A : 0x2A3248;
    FillFramed(cr, face, face, 0, height, look == ButtonLook::Down ? 4 : 2,
               look == ButtonLook::Down ? 0xFFE080 : kFrameGold);
}

void BuildMenuBoards(BuildContext& context)
{
    BuildLoadBoard(context);
    BuildFameBoard(context);
    BuildCreditsBoard(context);
    BuildNameListBoard(context);
    BuildNewGameBoard(context);
}
