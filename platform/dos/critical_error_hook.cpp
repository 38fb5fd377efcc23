/*
 * Routes a device failure to one process-wide handler or, while the calling thread holds a
 * deferral, into a flag of that thread. The deferral is a counter, so nested objects work and the
 * handler is reachable again once the last is destroyed.
 */
#include "platform/dos/critical_error_hook.h"

namespace {

CriticalErrorHook installedHook = nullptr;
thread_local int deferrals = 0;
thread_local bool deferredFailure = false;

}  // namespace

void setCriticalErrorHook(CriticalErrorHook hook) {
    installedHook = hook;
}

bool reportCriticalError(int errorCode, const char* path) {
    if (deferrals > 0) {
        deferredFailure = true;
        return false;
    }
    if (installedHook == nullptr) {
        return false;
    }
    char drive = (path != nullptr && path[0] != '\0') ? path[0] : '/';
    return installedHook(errorCode, drive);
}

CriticalErrorDeferral::CriticalErrorDeferral() {
    ++deferrals;
}

CriticalErrorDeferral::~CriticalErrorDeferral() {
    --deferrals;
}

// The flag belongs to the thread, not to this object: it stays set until reset is called.
bool CriticalErrorDeferral::happened() const {
    return deferredFailure;
}

void CriticalErrorDeferral::reset() {
    deferredFailure = false;
}
