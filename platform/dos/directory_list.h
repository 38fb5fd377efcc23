#pragma once
// What the change-directory dialog needs of the file system: the subdirectories of a
// directory, and the process's current directory.
#include <string>
#include <vector>

// The names of the subdirectories of `path`, sorted (letters A-Z folded to a-z, then by
// bytes). Symbolic links are never followed or listed; names beginning with '.' are hidden
// and left out, as a file manager does. An unreadable directory gives an empty list.
std::vector<std::string> listSubdirectories(const std::string& path);

// The current directory, or an empty string when it cannot be read.
std::string currentDirectory();
// Makes `path` the current directory; false when that is not possible.
bool changeDirectory(const std::string& path);
// True when `path` names a directory (following links, as changing into it would).
bool isDirectory(const std::string& path);
// The absolute path of a directory with links and "." and ".." resolved; empty when `path`
// is no directory that can be reached.
std::string canonicalDirectory(const std::string& path);
