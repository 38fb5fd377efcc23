/*
 * Answers the engine's prompts with the program's message box and its out-of-memory exit, through
 * one stateless object built on the first call and shared afterwards.
 */
#include "src/engine/engine_prompts.h"

#include "platform/tui/dialogs/message_box.h"
#include "src/app/globals.h"

namespace {

class TFrameworkEnginePrompts : public TEnginePrompts {
  public:
    ushort message(ushort options, const std::string& text) override {
        return messageBox(text.c_str(), options);
    }
    [[noreturn]] void outOfMemory() override { fatalNoMemory(); }
};

}  // namespace

TEnginePrompts& frameworkEnginePrompts() {
    static TFrameworkEnginePrompts prompts;
    return prompts;
}
