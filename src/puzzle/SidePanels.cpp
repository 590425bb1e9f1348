/*
 * Brings the info strip and the right panel of the puzzle screen into place and then hands them to
 * the background. Load prepares the pictures and sets countdown to 4; SlideIn, called once a
 * frame, lowers it. At 2 the pictures are redrawn at moving positions, on reaching 1 they are
 * written into the background, and at 0 nothing more happens. The tube and the counter must be
 * painted into the right panel after Load, which keeps a clean copy to wipe them out with later.
 */
#include "puzzle/SidePanels.h"

#include <cmath>
#include <cstdio>

#include "display/Display.h"
#include "image/DrawImage.h"
#include "image/ScreenImages.h"
#include "puzzle/panel/MessagePanel.h"
#include "ui/DigitCounter.h"
#include "ui/InputReceiver.h"

void SidePanels::Load(const char* backgroundName)
{
    char name[300];
    std::snprintf(name, sizeof name, "%s_inf", backgroundName);
    infoStrip.LoadChecked(name);
    stripRect = Rect{2, 0, infoStrip.width + 2, infoStrip.height};
    countdown = 4;
    start = 0.0;
    if (infoStrip.surface) {
        const Rect panelArea{16, 0, 782, 63};
        infoStrip.surface->Fill(&panelArea, 0);
    }

    std::snprintf(name, sizeof name, "%s_right", backgroundName);
    rightPanel.LoadChecked(name);
    rightPanelCopy.CreateSurface(rightPanel.width, rightPanel.height);
    CopyImage(&rightPanelCopy, &rightPanel);
}

void SidePanels::SlideIn(double now, InputReceiver* screen, Image* background, MessagePanel* panel,
                         DigitCounter* targetsCounter, const Rect& tubeArea)
{
    // The first two calls take countdown from 4 to 3 to 2 and restart the clock, so the slide is
    // timed from the second call.
    if (countdown >= 3) {
        --countdown;
        start = now;
    }
    if (countdown == 2 && now < start + 1.0) {
        auto clamp01 = [](double t) { return t < 0 ? 0.0 : (t > 1 ? 1.0 : t); };
        const double t1 = clamp01((now - start) / 0.6);
        // Runs from 0 at 0.6 s to 1 at 1.0 s; at 0.8 s it is 0.5 and half the strip's height is
        // still above the screen.
        const double t2 = clamp01((now - start - 0.6) * 2.5);
        if (rightPanel.surface) {
            const int x = static_cast<int>(std::lround(800 - rightPanel.width * t1));
            DrawImage(BackImage.surface, &rightPanel, x, 0, nullptr);
            screen->Invalidate(x, 0, 800, 600);
            targetsCounter->DrawAt(&rightPanel, rightPanel.width - 800, 0);
        }
        if (infoStrip.surface) {
            const int y = stripRect.top - static_cast<int>(std::lround((1 - t2) * infoStrip.height));
            DrawImage(BackImage.surface, &infoStrip, stripRect.left, y, nullptr);
            screen->Invalidate(stripRect.left, stripRect.top, stripRect.right, stripRect.bottom);
        }
        return;
    }
    if (countdown == 2) {
        countdown = 1;
        if (rightPanel.surface) {
            const int x = 800 - rightPanel.width;
            DrawImage(BackImage.surface, &rightPanel, x, 0, nullptr);
            const Rect keep{118, 91, 266, 529};
            // Back image first, wipe second: this frame still shows the painted tube, but the
            // background gets the panel without it.
            DrawImage(rightPanel.surface, &rightPanelCopy, 0, 0, &keep);
            if (background && background->surface)
                DrawImage(background->surface, &rightPanel, x, 0, nullptr);
            screen->Invalidate(x, 0, 800, 600);
        }
        if (infoStrip.surface) {
            if (background && background->surface)
                DrawImage(background->surface, &infoStrip, stripRect.left, stripRect.top, nullptr);
            DrawImage(BackImage.surface, &infoStrip, stripRect.left, stripRect.top, nullptr);
        }
        panel->Show();
        screen->Invalidate(stripRect.left, stripRect.top, stripRect.right, stripRect.bottom);
        targetsCounter->Show();
        // Neither panel picture is drawn again by SlideIn; the strip stays loaded because the next
        // frame draws it once more.
        rightPanel.FreePixels();
        rightPanelCopy.FreePixels();
        return;
    }
    if (countdown == 1) {
        // The tube was drawn onto the other page before the panel settled.
        if (PageFlipping && FrontImage.surface)
            DrawImage(BackImage.surface, &FrontImage, 0, 0, &tubeArea);
        if (infoStrip.surface)
            DrawImage(BackImage.surface, &infoStrip, stripRect.left, stripRect.top, nullptr);
        countdown = 0;
    }
}
