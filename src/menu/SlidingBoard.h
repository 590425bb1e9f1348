#pragma once

#include "ui/Board.h"

class Button;

// The base of every menu board: it rises from the bottom edge of the screen to its rest line in
// one second when it opens, and when it is closed it sinks out again for one second before its
// result (1 confirmed, 2 cancelled) reaches Board::RunModal. Its x is always 157.
class SlidingBoard : public Board {
public:
    static constexpr int kX = 157;
    static constexpr int kRestY = 57;

    SlidingBoard();

    // From now on the board slides out; result is handed over once it has left the screen.
    void Close(int closeResult);
    // Moves the board one frame; the result on the frame the slide-out ends, else 0. Every menu
    // board's frame calls it first.
    int SlideStep();
    bool IsClosing() const { return result != 0; }
    // The first steps of every menu board's frame: the slide, then the widgets. True while the
    // board is open to input; otherwise the frame returns *answer (the result once the board has
    // left, else 0).
    bool SlideAndUpdate(int* answer);
    // Whether Enter is held down by a press made while the board is open: the press that opened
    // the board (Enter on the menu's logo) is still held when it comes up and must not close it.
    bool FreshEnterHeld();

    // What the player confirmed is taken as it stood at OK: from the press of OK or Cancel (a
    // click or the hot key) on, the board's keys, characters and pointer change nothing.
    bool Answered() const;
    void OnChar(int code, intptr_t keyData) final;
    void OnKeyDown(int key) final;
    // A key while the board is open to input; every key then goes on to the widgets.
    virtual void KeyDownWhileOpen(int key);
    // While answered the board has no pointer: nothing on it can be hovered or clicked.
    MousePoint LocalMousePos() const final;

    Button* okButton = nullptr;
    Button* cancelButton = nullptr;  // null on the boards that only close
    int slideY = kRestY;      // the rest line while opening, the line left from while closing
    double slideStart = 0.0;  // game time the current slide began; 0: not yet begun
    int result = 0;
    bool enterReleased = false;  // Enter has been up since the board opened
};
