#include "platform/dos/critical_error_hook.h"

namespace {

CriticalErrorHook installedHook = nullptr;

}  // namespace

void setCriticalErrorHook(CriticalErrorHook hook) {
    installedHook = hook;
}

bool reportCriticalError(int errorCode, const char* path) {
    if (installedHook == nullptr) {
        return false;
    }
    char drive = (path != nullptr && path[0] != '\0') ? path[0] : '/';
    return installedHook(errorCode, drive);
}
