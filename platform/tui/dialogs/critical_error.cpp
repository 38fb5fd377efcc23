#include "platform/tui/dialogs/critical_error.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/tui/core/program.h"
#include "platform/tui/dialogs/standard_texts.h"
#include "platform/tui/views/status_line.h"

namespace {

bool handlerActive = true;

// DOS reports its own codes; the text table is ordered differently.
int tableIndexOf(int dosCode) {
    switch (dosCode) {
        case 0x00:
            return 1;  // write-protected
        case 0x02:
            return 2;  // drive not ready
        case 0x04:
            return 3;  // data (CRC) error
        case 0x06:
            return 4;  // seek error
        case 0x07:
            return 5;  // unknown medium
        case 0x08:
            return 6;  // sector not found
        case 0x09:
            return 7;  // printer out of paper
        case 0x0A:
            return 8;  // write fault
        case 0x0B:
            return 9;  // read fault
        case 0x0C:
            return 10;  // general failure
        case 0x0D:
            return 11;  // bad allocation table
        case 0x01:
        case 0x03:
        case 0x05:
            return 12;  // unknown unit, command or request
        case 0x0F:
            return 13;  // wrong disk
        default:
            return 0;
    }
}

}  // namespace

const char* criticalErrorText(int dosCode) {
    return standardTexts().criticalErrors[tableIndexOf(dosCode)];
}

void setCriticalErrorHandlerActive(bool active) {
    handlerActive = active;
}

bool criticalErrorHandlerActive() {
    return handlerActive && TProgram::application != nullptr;
}

bool criticalError(int dosCode, char drive) {
    TProgram* app = TProgram::application;
    if (!criticalErrorHandlerActive())
        return false;

    char text[160];
    auto letter = static_cast<char>(std::tolower(static_cast<unsigned char>(drive)));
    std::snprintf(text, sizeof text, criticalErrorText(dosCode), letter);

    // The status line settles first, so that it does not draw over the prompt while we wait.
    if (TProgram::statusLine != nullptr)
        TProgram::statusLine->update();
    TScreenBuffer& screen = app->screenBuffer();
    int width = screen.size().x, row = screen.size().y - 1;
    ushort colors = static_cast<ushort>(app->mapColor(2) | (app->mapColor(4) << 8));
    const char* prompt = standardTexts().criticalErrorPrompt;
    TDrawBuffer b;
    b.moveChar(0, ' ', colors & 0xFF, static_cast<ushort>(width));
    b.moveStr(1, text, colors & 0xFF, static_cast<ushort>(width - 1));
    int promptWidth = cstrLen(prompt);
    b.moveCStr(static_cast<ushort>(std::max(width - promptWidth - 1, 0)), prompt, colors);
    for (int x = 0; x < width; ++x)
        screen.put(x, row, b[static_cast<std::size_t>(x)]);
    app->flushScreen();

    bool retry = false;
    for (;;) {
        TEvent event;
        app->getEvent(event);
        if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter) {
            retry = true;
            break;
        }
        if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc)
            break;
        if (event.what == evCommand && event.message.command == cmQuit) {
            app->putEvent(event);  // the input ended: fail, and let the loops see it
            break;
        }
    }
    if (TProgram::statusLine != nullptr)
        TProgram::statusLine->drawView();
    else
        app->drawView();
    app->flushScreen();
    return retry;
}
