#pragma once
// What the engine asks or tells the user, and its way out when memory runs short. The program
// answers through the framework's message box and fatalNoMemory; a test answers from a script.
#include <string>

#include "platform/tui/core/types.h"

class TEnginePrompts {
  public:
    virtual ~TEnginePrompts() = default;
    // A message box with `options` (mf kind and buttons); returns the closing command.
    virtual ushort message(ushort options, const std::string& text) = 0;
    // Never returns normally.
    [[noreturn]] virtual void outOfMemory() = 0;
};

// messageBox and fatalNoMemory.
TEnginePrompts& frameworkEnginePrompts();
