#pragma once
// Where the DOS layer reports a device failure (EIO). The program installs its handler; the
// handler answers true for "retry" and false for "fail". Without a handler every failure fails.
using CriticalErrorHook = bool (*)(int errorCode, char drive);

void setCriticalErrorHook(CriticalErrorHook hook);
// True when the caller should try the operation again. `path` gives the drive character.
bool reportCriticalError(int errorCode, const char* path);
