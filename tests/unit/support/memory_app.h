#pragma once
// The framework's own application (status line, menu bar, desktop) on a memory screen.
#include "platform/tui/core/application.h"
#include "platform/tui/screen/memory_driver.h"

class TMemoryApp : public TApplication {
  public:
    explicit TMemoryApp(TMemoryDriver& driver)
        : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop),
          TApplication(driver, driver) {}
};
