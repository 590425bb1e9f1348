// paramc: compiles the text form of parameter trees and prints compiled trees as text.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "ParamCompiler.h"

namespace {

// Status 2 marks a wrong command line; work that was started and failed returns 1.
int Usage()
{
    std::fprintf(stderr,
                 "usage: paramc SOURCE.txt -o OUT.dat      compile\n"
                 "       paramc --dump FILE.dat [-o OUT.txt] print as source text\n"
                 "       paramc --check FILE.dat            test that a tree is well formed\n");
    return 2;
}

bool ReadFile(const std::string& path, std::vector<uint8_t>* bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file sets eof and fail but not bad, so an empty file still counts as
    // read.
    return !in.bad();
}

int Dump(const std::string& path, const std::string& output, bool checkOnly)
{
    std::vector<uint8_t> bytes;
    if (!ReadFile(path, &bytes)) {
        std::fprintf(stderr, "%s: cannot open\n", path.c_str());
        return 1;
    }
    std::string text;
    std::string error;
    // Checking runs the same full decoding as dumping and then drops the text, so a file passes
    // --check exactly when it could be printed.
    if (!DumpParamTree(bytes.data(), bytes.size(), &text, &error)) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    if (checkOnly)
        return 0;
    if (output.empty()) {
        std::cout << text;
        return std::cout.good() ? 0 : 1;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails late is seen by the test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", output.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string mode;
    std::string input;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dump" || arg == "--check") {
            mode = arg;
        } else if (arg == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (input.empty() && !arg.empty() && arg[0] != '-') {
            input = arg;
        } else {
            // A second input file, an unknown option, an empty argument and an -o with nothing
            // after it all end up here.
            return Usage();
        }
    }
    if (input.empty())
        return Usage();
    if (!mode.empty())
        return Dump(input, output, mode == "--check");
    // Compiling needs an explicit output file, whereas a dump without -o goes to standard output.
    if (output.empty())
        return Usage();
    std::string error;
    if (!CompileParamFile(input, output, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
