#pragma once
// What marking and deletion ask the user. The program answers through the framework's message
// and input boxes; a test answers from a script and sees every text exactly.
#include <string>

#include "platform/tui/core/types.h"

class TPanelPrompts {
  public:
    virtual ~TPanelPrompts() = default;
    // A message box with `options` (mf kind and buttons); returns the closing command.
    virtual ushort message(ushort options, const std::string& text) = 0;
    // The input box editing `data` (a buffer of `limit` bytes); cmOK or cmCancel.
    virtual ushort input(const char* title, const char* label, char* data, int limit) = 0;
};

// The framework's messageBox and inputBox.
TPanelPrompts& frameworkPrompts();
