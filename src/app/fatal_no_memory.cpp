#include <cstdlib>
#include <memory>

#include "platform/tui/dialogs/message_box.h"
#include "src/app/globals.h"

namespace {

// Kept aside so that the message box itself can still be built when memory has run out.
std::unique_ptr<char[]> memoryReserve(new char[256 * 1024]);

}  // namespace

void fatalNoMemory() {
    std::set_new_handler(nullptr);
    memoryReserve.reset();
    messageBox(mfError | mfOKButton, "Zuwenig Speicher vorhanden !\nProgramm wird abgebrochen.");
    std::exit(255);
}
