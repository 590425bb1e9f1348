#include "base/CrashHandler.h"

int main(int argc, char** argv)
{
    ErrorHandler.Install();
    return 0;
}
