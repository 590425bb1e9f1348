#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the game headless in a folder with a script; returns its exit code.
int RunGame(const fs::path& folder, const std::string& script, const fs::path& dumps, const std::string& args = "")
{
    const fs::path scriptFile = dumps / "script.txt";
    std::ofstream(scriptFile) << script;
    const std::string command = "cd '" + folder.string() + "' && QUELLORA_BACKEND=headless QUELLORA_SETTINGS='" +
                                (dumps / "settings").string() + "' QUELLORA_SCRIPT='" + scriptFile.string() +
                                "' QUELLORA_DUMP='" + dumps.string() + "' '" QUELLORA_BINARY_DIR "/quellora' " + args +
                                " 2>'" + (dumps / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class GameRun : public testing::Test {
protected:
    void SetUp() override
    {
        dumps = fs::temp_directory_path() / ("quellora_run_" + std::to_string(getpid()));
        fs::remove_all(dumps);
        fs::create_directories(dumps);
    }
    void TearDown() override { fs::remove_all(dumps); }
    fs::path dumps;
};

}  // namespace

TEST_F(GameRun, ScriptedRunStartsRunsFramesAndQuitsWithZero)
{
    const fs::path data = QUELLORA_BINARY_DIR "/data";
    ASSERT_TRUE(fs::exists(data / "config.dat")) << "the demo data folder is built with the game";
    EXPECT_EQ(RunGame(data, "60 dump logo\n70 key ESCAPE\n", dumps, "-n"), 0);
    EXPECT_TRUE(fs::exists(dumps / "logo.png"));
}

TEST_F(GameRun, MissingDataFileIsAFailure)
{
    EXPECT_EQ(RunGame(dumps, "10 quit\n", dumps, "-n -s"), 2);
    std::ifstream in(dumps / "stderr.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("cannot open message.dat"), std::string::npos) << text;
}
