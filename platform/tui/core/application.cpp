#include "platform/tui/core/application.h"

#include "platform/tui/dialogs/critical_error.h"

TApplication::TApplication(TDisplay& display, TEventSource& events)
    : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop),
      TProgram(display, events) {
    setCriticalErrorHandlerActive(true);
}

TApplication::~TApplication() = default;

// While a shell has the screen, device errors are the shell's to report.
void TApplication::suspend() {
    setCriticalErrorHandlerActive(false);
    TProgram::suspend();
}

void TApplication::resume() {
    TProgram::resume();
    setCriticalErrorHandlerActive(true);
}
