/*
 * Matches a file name against a wildcard mask part by part, the parts divided by points.
 */
#include "src/panels/mark_mask.h"

#include <cstring>

char markMask[markMaskSize] = "*.*";

namespace {

char foldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

const char* toDotOrEnd(const char* p) {
    while (*p != '\0' && *p != '.') {
        ++p;
    }
    return p;
}

}  // namespace

int matchesMask(const char* mask, const char* name) {
    for (;;) {
        if (*mask == '\0') {
            return *name == '\0' ? 1 : 0;
        }
        if (*mask == '*') {
            // Letters between a star and the next point are skipped, so '*a.txt' takes what
            // '*.txt' takes. The name stops at its first point: against 'a.b.txt', '*.txt' then
            // compares 't' with 'b' and fails.
            mask = toDotOrEnd(mask);
            name = toDotOrEnd(name);
            continue;
        }
        if (*mask == '?') {
            ++mask;
            // Past the end of the name a "?" matches nothing, so "*.???" takes "a.c".
            if (*name != '\0') {
                ++name;
            }
            continue;
        }
        if (*name == '\0' || foldCase(*mask) != foldCase(*name)) {
            return 0;
        }
        ++mask;
        ++name;
    }
}

bool isValidMask(const char* mask) {
    if (mask[0] == '.') {
        return false;
    }
    // An empty mask passes all the tests here, but fits only an empty name.
    if (mask[0] != '\0' && mask[1] == ':') {
        return false;
    }
    return std::strpbrk(mask, "/\\") == nullptr;
}
