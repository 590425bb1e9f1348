/*
 * Plays a named sound, panned by its screen column.
 */
#include "ui/InterfaceSound.h"

#include "sound/SoundScript.h"
#include "sound/VolumeLaw.h"

void PlayInterfaceSound(const char* name, int screenX)
{
    PlayNamedSound(name, PanFromX(screenX));
}
