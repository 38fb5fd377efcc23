/*
 * Builds message and input boxes as modal dialogs and returns the command that closed them. A
 * message is measured line by line, given a centred rectangle and handed to messageBoxRect(),
 * which adds the text and buttons and runs the dialog. The printf-style overload formats first and
 * then takes the same path. Without a desktop the result is cmCancel, and messages go to stderr
 * instead.
 */
#include "platform/tui/dialogs/message_box.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tui/core/program.h"
#include "platform/tui/dialogs/standard_texts.h"
#include "platform/tui/util/format_text.h"
#include "platform/tui/views/button.h"
#include "platform/tui/views/desk_top.h"
#include "platform/tui/views/dialog.h"
#include "platform/tui/views/input_line.h"
#include "platform/tui/views/label.h"
#include "platform/tui/views/static_text.h"

namespace {

constexpr int buttonWidth = 10, buttonGap = 2;
constexpr int minBoxWidth = 40, minBoxHeight = 9;

// The caption is a pointer to a member, not a string, so the table can be constant while the text
// is looked up in whichever language table is active when the box opens.
struct ButtonKind {
    ushort flag;
    ushort command;
    const char* TStandardTexts::*text;
};

// The order here is the order on screen, and the first entry whose flag is set becomes the default
// button.
constexpr ButtonKind buttonKinds[] = {
    {mfYesButton, cmYes, &TStandardTexts::yesText},
    {mfNoButton, cmNo, &TStandardTexts::noText},
    {mfOKButton, cmOK, &TStandardTexts::okText},
    {mfCancelButton, cmCancel, &TStandardTexts::cancelText},
};

TPoint deskTopSize() {
    if (TProgram::deskTop != nullptr)
        return TProgram::deskTop->size;
    return {80, 23};
}

// A 40 by 9 box on an 80 by 23 desktop lands at (20, 7). A box larger than the desktop gets a
// negative origin and sticks out on both sides.
TRect centred(int width, int height) {
    TPoint d = deskTopSize();
    TRect r(0, 0, width, height);
    r.move((d.x - width) / 2, (d.y - height) / 2);
    return r;
}

// The message's lines as the static text will show them (centre marks are no width).
std::vector<std::string_view> linesOf(std::string_view msg) {
    // The views point into the caller's characters and are valid only as long as that buffer is.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = msg.find('\n', start);
        std::string_view line =
            msg.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line[0] == '\x03')
            line.remove_prefix(1);
        lines.push_back(line);
        // The last piece is stored before the loop ends, so an empty message counts as one line
        // and a trailing newline adds an empty one.
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Takes over the dialog and destroys it on both paths; callers must not use it afterwards.
ushort runModal(TDialog* dialog) {
    if (TProgram::deskTop == nullptr) {
        TView::destroy(dialog);
        return cmCancel;
    }
    // No validView here: the memory warning itself is a message box.
    ushort result = TProgram::deskTop->execView(dialog);
    TView::destroy(dialog);
    return result;
}

}  // namespace

ushort messageBoxRect(const TRect& r, const char* msg, ushort aOptions) {
    const TStandardTexts& texts = standardTexts();
    if (TProgram::deskTop == nullptr) {
        // No screen to show it on: the message still reaches the user.
        std::fprintf(stderr, "%s: %s\n", texts.messageBoxTitles[aOptions & 3], msg);
        return cmCancel;
    }
    // The two low bits select one of the four titles; the higher bits are button flags.
    auto* dialog = new TDialog(r, texts.messageBoxTitles[aOptions & 3]);
    int w = dialog->size.x, h = dialog->size.y;
    dialog->insert(new TStaticText(TRect(3, 2, w - 2, h - 3), msg));

    // The buttons are collected first because their starting column depends on how many there are.
    std::vector<TButton*> buttons;
    for (const ButtonKind& kind : buttonKinds) {
        if (!(aOptions & kind.flag))
            continue;
        ushort flags = buttons.empty() ? bfDefault : bfNormal;
        buttons.push_back(
            new TButton(TRect(0, 0, buttonWidth, 2), texts.*kind.text, kind.command, flags));
    }
    // Each button takes 12 columns with its gap, less the gap after the last. Three buttons need
    // 34, so in a box 40 wide they start at columns 3, 15 and 27.
    int total = static_cast<int>(buttons.size()) * (buttonWidth + buttonGap) - buttonGap;
    int x = (w - total) / 2;
    for (TButton* b : buttons) {
        b->moveTo(x, h - 3);
        dialog->insert(b);
        x += buttonWidth + buttonGap;
    }
    dialog->selectNext(false);
    return runModal(dialog);
}

ushort messageBox(const char* msg, ushort aOptions) {
    std::vector<std::string_view> lines = linesOf(msg != nullptr ? msg : "");
    int longest = 0;
    for (std::string_view line : lines)
        longest = std::max(longest, strWidth(line));
    TPoint d = deskTopSize();
    // The classic box, wider and taller when the text needs it (and the desktop has room).
    int width = std::clamp(longest + 6, minBoxWidth, std::max(minBoxWidth, d.x));
    // 50 columns and 5 lines give a box of 56 by 11, whose text area of 51 by 6 leaves one column
    // and one row spare. The inner std::max keeps the upper bound from falling below the lower
    // one, which std::clamp requires, on a desktop smaller than the minimum.
    int height =
        std::clamp(static_cast<int>(lines.size()) + 6, minBoxHeight, std::max(minBoxHeight, d.y));
    return messageBoxRect(centred(width, height), msg != nullptr ? msg : "", aOptions);
}

// The finished text goes to the plain overload, so percent signs that came in through the
// arguments are not interpreted again.
ushort messageBox(ushort aOptions, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string text = vformatText(fmt, args);
    va_end(args);
    return messageBox(text.c_str(), aOptions);
}

ushort inputBox(const char* title, const char* label, char* data, int limit) {
    if (data == nullptr || limit <= 0)
        return cmCancel;
    const TStandardTexts& texts = standardTexts();
    auto* dialog = new TDialog(centred(60, 8), title);
    int labelWidth = cstrLen(label != nullptr ? label : "");
    // The field starts two columns after the label's text and ends at a fixed column, so a longer
    // label leaves a shorter field.
    auto* input = new TInputLine(TRect(4 + labelWidth, 2, 58, 3), limit);
    dialog->insert(input);
    dialog->insert(new TLabel(TRect(2, 2, 3 + labelWidth, 3), label, input));
    dialog->insert(new TButton(TRect(34, 5, 44, 7), texts.okText, cmOK, bfDefault));
    dialog->insert(new TButton(TRect(46, 5, 56, 7), texts.cancelText, cmCancel, bfNormal));
    dialog->selectNext(false);
    input->setText(data);
    ushort result = cmCancel;
    if (TProgram::deskTop != nullptr) {
        // Runs the dialog here instead of through runModal(), which would destroy the input line
        // before its text could be read.
        result = TProgram::deskTop->execView(dialog);
        // Cancelling leaves the caller's buffer as it was.
        if (result != cmCancel)
            input->getText(data, limit);
    }
    TView::destroy(dialog);
    return result;
}
