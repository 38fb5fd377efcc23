#pragma once
// The wildcard mask of F6 and F7 and how a file name is matched against it.

constexpr int markMaskSize = 15;  // the input box edits at most 13 characters of it
extern char markMask[markMaskSize];

// 1 when `name` matches `mask`: "*" passes over the rest of a part up to its ".", "?" stands
// for any one character ("." included) and for nothing once the name has ended, letters A-Z
// compare without case, every other byte as it is.
int matchesMask(const char* mask, const char* name);

// A mask is refused when it begins with "." or has a drive part (a colon as the second
// character) or a directory part (a slash or backslash anywhere).
bool isValidMask(const char* mask);
