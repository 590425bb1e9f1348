#pragma once

#include "image/Image.h"
#include "platform/Rect.h"

class DigitCounter;
class InputReceiver;
class MessagePanel;

// The side pictures of the puzzle screen: the right panel (with the tube and the targets
// counter painted into it) slides in from the right edge over the first 0.6 s, the info strip
// drops in from the top after it, and at 1 s both settle into the screen's background.
class SidePanels {
public:
    // "<background>_inf" and "<background>_right"; the panel's area of the strip is black.
    void Load(const char* backgroundName);
    // The right panel picture while it slides in: what rides in with it is drawn into it.
    Image* RightPanel() { return &rightPanel; }

    // Every frame: the slide, timed from the puzzle's second frame; at its end the pictures go
    // into the background and the message panel and the counter are shown; on the next frame,
    // with page flipping, the front page's tube area is copied back.
    void SlideIn(double now, InputReceiver* screen, Image* background, MessagePanel* panel, DigitCounter* targetsCounter,
                 const Rect& tubeArea);
    // The slide is over: the tube is drawn on the screen itself.
    bool Settled() const { return countdown < 2; }
    // The frame after the slide has passed too.
    bool Done() const { return countdown == 0; }

private:
    Image infoStrip;
    double start = 0.0;
    int countdown = 4;
    Rect stripRect{2, 0, 2, 0};
    Image rightPanel;
    Image rightPanelCopy;
};
