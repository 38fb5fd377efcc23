/*
 * Hands on the platform's date, so callers need only globals.h.
 */
#include "platform/dos/dos_date.h"
#include "src/app/globals.h"

ushort todayDosDate() {
    return systemDosDate();
}
