#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Everything one run of the builder shares: where the sources are, where the data folder goes,
// and the outside tools it calls. Every asset family gets it and writes through DataFolder.

// A broken source or a failed write stops the whole build with this message.
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class DataFolder {
public:
    explicit DataFolder(std::string root);

    // gamePath is written as the game names the file, with backslashes ("font\Arial_18.font");
    // on disk it becomes lower case with folders ("font/arial_18.font"). A file whose bytes are
    // already there is left untouched, so its time stamp only moves when it changes.
    void Write(const std::string& gamePath, const std::vector<uint8_t>& bytes);
    void Write(const std::string& gamePath, const std::string& bytes);

    // The native path of a game path (parent folders created); for outside tools.
    std::string PathFor(const std::string& gamePath) const;

    // Removes the files an earlier run wrote that this run did not (their sources are gone), and
    // records this run's files for the next one in ".demo_data.files". Files the game itself
    // writes into the folder (saved games, high scores) were never written here and stay.
    void RemoveStaleFiles();

    const std::string& Root() const { return root_; }
    const std::vector<std::string>& Written() const { return written_; }

private:
    std::string root_;
    std::vector<std::string> written_;
};

struct BuildContext {
    std::string contentDir;  // content/ of the source tree
    std::string fontDir;     // the DejaVu faces
    std::string mpcenc;      // the Musepack encoder
    std::string workDir;     // scratch files (the music's PCM before encoding)
    DataFolder& data;

    // A text source below content/ ("sound/effects.txt"), read whole.
    std::string ReadSource(const std::string& relativePath) const;
    // The same, split into lines without comments (a word starting with '#' to the end of the line) and blank lines;
    // each line keeps its 1-based number for error messages.
    struct Line {
        int number;
        std::vector<std::string> words;
    };
    std::vector<Line> ReadTable(const std::string& relativePath) const;
};
