#pragma once
// The critical-error handler: a device failure is shown on the bottom screen row with the
// prompt at the right; Enter asks to retry the operation, Esc lets it fail.

// The table text of a DOS critical-error code (0 write-protected, 2 drive not ready,
// 0x0A write fault, 0x0B read fault, 0x0C general failure, ...), with %c for the drive.
const char* criticalErrorText(int dosCode);

// The handler works while an application exists and is active; the application switches it
// off around a shell (the screen then belongs to the shell).
void setCriticalErrorHandlerActive(bool active);
bool criticalErrorHandlerActive();

// Shows the error and waits for the answer: true retries, false fails. Without an active
// handler (or when the input ends) it fails at once.
bool criticalError(int dosCode, char drive);
