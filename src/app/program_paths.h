#pragma once
// Where the program file, its help file and its name are, from the program's own path; and the
// name part of any path.
#include <string>

// The help file: the extension of the file name replaced by "HLP", or ".HLP" appended when the
// name has none (a dot in a folder name is no extension).
std::string helpPathFor(const std::string& programPath);
// The part after the last '/'.
const char* fileNamePart(const char* path);
