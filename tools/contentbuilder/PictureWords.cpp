/*
 * Looks up a text by key and language with a linear scan of the table, in which the first matching
 * line wins.
 */
#include "PictureWords.h"

std::string TableWord(const BuildContext& context, const std::string& table, const std::string& key,
                      const std::string& language)
{
    for (const BuildContext::Line& line : context.ReadTable(table)) {
        if (line.words.size() < 3 || line.words[0] != key || line.words[1] != language)
            continue;
        std::string text = line.words[2];
        // The table arrives split into words, so the text is rejoined with single spaces, whatever
        // spacing the source had.
        for (size_t i = 3; i < line.words.size(); ++i)
            text += " " + line.words[i];
        return text;
    }
    throw BuildError(table + " has no " + language + " text for " + key);
}

std::string PictureWord(const BuildContext& context, const std::string& key, const std::string& language)
{
    return TableWord(context, "pictures/words.txt", key, language);
}
