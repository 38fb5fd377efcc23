#pragma once
// Opening a name that must be a regular file: what else stands under it (a folder, a pipe, a
// device) is closed again at once, before anything reads or writes it.
#include <sys/stat.h>
#include <sys/types.h>

// The open descriptor, or -1 when open fails or the file is not regular; `info` is fstat's
// answer for the file that was opened.
int openRegularFile(const char* path, int flags, struct stat& info, mode_t mode = 0);
