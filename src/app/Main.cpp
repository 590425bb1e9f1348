#include <string>

#include "app/Startup.h"
#include "base/CrashHandler.h"

int main(int argc, char** argv)
{
    ErrorHandler.Install();
    // The switches may stand anywhere in the command line, so the words are joined back into one.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return RunGame(commandLine.c_str());
}
