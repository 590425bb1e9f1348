#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The parameter-tree compiler and dumper (text form: README.md beside this file).

// Compiles UTF-8 source text into a tree. On an error returns false with "LINE:COLUMN: message"
// in error and leaves out untouched.
bool CompileParamText(const std::string& source, std::vector<uint8_t>* out, std::string* error);

// Reads a source file, compiles it and writes the tree; nothing is written on an error, whose
// message starts with the source's path ("content/config.txt:3:7: ...").
bool CompileParamFile(const std::string& sourcePath, const std::string& outputPath, std::string* error);

// Prints a tree as source text; a broken tree gives false and "Corrupt dat file" in error.
bool DumpParamTree(const uint8_t* data, size_t size, std::string* text, std::string* error);
