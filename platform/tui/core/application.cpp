#include "platform/tui/core/application.h"

TApplication::TApplication(TDisplay& display, TEventSource& events)
    : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop),
      TProgram(display, events) {}

TApplication::~TApplication() = default;

void TApplication::suspend() {
    TProgram::suspend();
}

void TApplication::resume() {
    TProgram::resume();
}
