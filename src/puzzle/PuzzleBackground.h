#pragma once

class Image;

// The puzzle's background, the pieces of the set-up that stand on their own.

// Merges the arc shadow "Shadows\Duga_shadow" into the ring shadow's alpha plane, the darker
// of the two winning; both must have alpha planes.
void PrepareShadows(Image* ringShadows);
// The background "<image folder><name>.jpg" darkened by the shadows' alpha, as a picture in the
// display's format; out stays empty when the JPEG cannot be decoded. The JPEG must be 800 x 600
// RGB, the size of the shadows.
void LoadBackground(Image* out, const char* name, const Image* shadows);

// The file-name part of the running puzzle's background ("metal" for "f_metal\metal"): it names
// the puzzle's sound script, its end-question picture and a door's sound on the quest map. The
// set-up gives it the background's path.
void SetPuzzleBackgroundName(const char* backgroundPath);
const char* GetPuzzleBackgroundName();
