#pragma once
// Where the DOS layer reports a device failure (EIO). The program installs its handler; the
// handler answers true for "retry" and false for "fail". Without a handler every failure fails.
using CriticalErrorHook = bool (*)(int errorCode, char drive);

void setCriticalErrorHook(CriticalErrorHook hook);
// True when the caller should try the operation again. `path` gives the drive character.
bool reportCriticalError(int errorCode, const char* path);

// While one lives in a thread, a device failure there is not put to the handler (which talks to
// the user, and so belongs to the main thread) but noted: the caller repeats the work where the
// user can be asked.
class CriticalErrorDeferral {
  public:
    CriticalErrorDeferral();
    ~CriticalErrorDeferral();
    CriticalErrorDeferral(const CriticalErrorDeferral&) = delete;
    CriticalErrorDeferral& operator=(const CriticalErrorDeferral&) = delete;

    bool happened() const;
    void reset();
};
