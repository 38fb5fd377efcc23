/*
 * Cuts paths purely as text, without looking at the disk.
 */
#include "src/app/program_paths.h"

#include <cstring>

std::string helpPathFor(const std::string& programPath) {
    std::string::size_type slash = programPath.rfind('/');
    std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string::size_type dot = programPath.rfind('.');
    // A leading dot is no extension: "/a/.prog" becomes "/a/.prog.HLP", while "/a/prog.exe"
    // becomes "/a/prog.HLP".
    if (dot == std::string::npos || dot < nameStart || dot == nameStart)
        return programPath + ".HLP";
    return programPath.substr(0, dot + 1) + "HLP";
}

const char* fileNamePart(const char* path) {
    // The result points into path and is empty when path ends in '/'.
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}
