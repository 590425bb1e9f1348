#pragma once

#include "image/Image.h"

// The display's pages as pictures. BackImage is what the whole game draws into: the back page
// of the flip chain in full screen, the off-screen surface a window is presented from. Both
// take over the display's surfaces whenever the display makes them, and let go when it
// releases them.
extern Image FrontImage;
extern Image BackImage;

// The display's seams for the pictures (installed by InstallDisplayHooks): FrontImage and
// BackImage take over the display's surfaces, let go of them, and say which surface BackImage
// holds now.
void AttachScreenImages(platform::Surface* front, platform::Surface* back);
void ReleaseScreenImages();
platform::Surface* BackImageSurface();
