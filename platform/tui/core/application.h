#pragma once
// TApplication: the program's base, with suspend and resume around a shell.
#include "platform/tui/core/program.h"

class TApplication : public TProgram {
  public:
    TApplication(TDisplay& display, TEventSource& events);
    ~TApplication() override;

    void suspend() override;
    void resume() override;
};
