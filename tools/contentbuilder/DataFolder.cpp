/*
 * Maps game paths to files under one root, rewrites a file just when its bytes differ, and reads
 * the builders' sources as raw text or as tables of words. Write notes each path in written_, and
 * RemoveStaleFiles compares that list with the manifest left by the previous run. It must
 * therefore run after the last Write, or files still to come would be deleted as stale.
 */
#include "BuildContext.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

// Absolute, so that the files land there while the puzzle thumbnails are made from inside it.
DataFolder::DataFolder(std::string root) : root_(std::filesystem::absolute(root).string()) {}

// "bmp\quest\HeartFragment.png" becomes "bmp/quest/heartfragment.png" under the root. The parent
// folders are created on the way, so Write can open the result at once.
std::string DataFolder::PathFor(const std::string& gamePath) const
{
    std::string relative;
    for (char c : gamePath)
        relative += c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    fs::path path = fs::path(root_) / relative;
    fs::create_directories(path.parent_path());
    return path.string();
}

void DataFolder::Write(const std::string& gamePath, const std::vector<uint8_t>& bytes)
{
    Write(gamePath, std::string(bytes.begin(), bytes.end()));
}

void DataFolder::Write(const std::string& gamePath, const std::string& bytes)
{
    const std::string path = PathFor(gamePath);
    // Noted before the comparison, because an unchanged file returns early and would otherwise
    // drop out of the manifest and be deleted.
    written_.push_back(gamePath);
    {
        std::ifstream old(path, std::ios::binary);
        if (old) {
            std::string current((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
            if (current == bytes)
                return;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a late write failure shows in the stream state tested next.
    out.close();
    if (!out)
        throw BuildError("cannot write " + path);
}

void DataFolder::RemoveStaleFiles()
{
    const std::string manifest = (fs::path(root_) / ".demo_data.files").string();
    std::vector<std::string> current;
    // Through PathFor again, so that entries match the manifest's lower-case, forward-slash
    // spelling exactly.
    for (const std::string& gamePath : written_)
        current.push_back(fs::relative(PathFor(gamePath), root_).generic_string());
    {
        // Without a manifest, as on a first run, the loop reads nothing and removes nothing.
        std::ifstream old(manifest);
        for (std::string line; std::getline(old, line);)
            if (!line.empty() && std::find(current.begin(), current.end(), line) == current.end())
                fs::remove(fs::path(root_) / line);
    }
    std::ofstream out(manifest, std::ios::trunc);
    for (const std::string& path : current)
        out << path << '\n';
    out.close();
    if (!out)
        throw BuildError("cannot write " + manifest);
}

std::string BuildContext::ReadSource(const std::string& relativePath) const
{
    const std::string path = contentDir + "/" + relativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BuildError("cannot read " + path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<BuildContext::Line> BuildContext::ReadTable(const std::string& relativePath) const
{
    std::istringstream text(ReadSource(relativePath));
    std::vector<Line> lines;
    std::string raw;
    // Skipped lines count too, so the number in an error message matches the source file.
    for (int number = 1; std::getline(text, raw); ++number) {
        // A comment starts at a '#' that begins a word, so note names like G#4 stay whole.
        for (size_t i = 0; i < raw.size(); ++i)
            if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
                raw.resize(i);
                break;
            }
        std::istringstream words(raw);
        Line line{number, {}};
        for (std::string w; words >> w;)
            line.words.push_back(w);
        if (!line.words.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}
