// The credits "credits.txt" and "credits_e.txt" in the data folder's root: plain text, one line
// a line, from content/credits/ (UTF-8 there, Windows-1251 in the data folder).

#include "AssetFamilies.h"

#include "platform/Text.h"

void BuildCredits(BuildContext& context)
{
    for (const char* file : {"credits.txt", "credits_e.txt"})
        context.data.Write(file, platform::Utf8ToCp1251(context.ReadSource(std::string("credits/") + file)));
}
