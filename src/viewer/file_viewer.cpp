/*
 * Loads a text file into a line collection and paints the part that the scroll bars select.
 * loadFile sets the path, the lines, the scroll limits and the open state together, and both the
 * public constructor and read go through it. draw works from the lines and the current delta
 * without touching the file again.
 */
#include "src/viewer/file_viewer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/dos/read_only_file.h"
#include "platform/tui/core/program.h"
#include "platform/tui/core/utf8.h"
#include "platform/tui/dialogs/message_box.h"
#include "platform/tui/util/object_stream.h"

namespace {

// Registers the class name during start-up, so that a stream can find build and then call read on
// the new object.
const TStreamableClass registerFileViewer(TFileViewer::name, TFileViewer::build);

bool memoryIsLow() {
    return TProgram::application != nullptr && TProgram::application->lowMemory();
}

// Null gives an empty string, so after loadFile the path is a terminated text even for a null
// name.
std::unique_ptr<char[]> copyText(const char* text) {
    std::size_t length = text != nullptr ? std::strlen(text) : 0;
    auto copy = std::make_unique<char[]>(length + 1);
    if (length > 0)
        std::memcpy(copy.get(), text, length);
    copy[length] = '\0';
    return copy;
}

}  // namespace

TFileViewer::TFileViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         const char* aFileName)
    : TScroller(bounds, aHScrollBar, aVScrollBar) {
    // The window fills the desktop and follows a new screen size; the text follows the window.
    growMode = gfGrowHiX | gfGrowHiY;
    loadFile(aFileName);
}

TFileViewer::TFileViewer() : TScroller(TRect(0, 0, 0, 0), nullptr, nullptr) {
    // An empty collection, because getCount is called on it without a null check.
    lines = std::make_unique<TViewerLines>();
}

TFileViewer::~TFileViewer() = default;

TStreamable* TFileViewer::build() {
    return new TFileViewer();
}

void TFileViewer::loadFile(const char* fileName) {
    // The loop below only raises the limit, so the width of an earlier file has to go first.
    limit.x = 0;
    path = copyText(fileName);
    lines = std::make_unique<TViewerLines>();
    FilePointer file = openRegularFileForReading(path.get());
    if (!file) {
        messageBox("Invalid drive or directory", mfError | mfOKButton);
        fileOpened = false;
    } else {
        // Low memory ends the reading early; the lines read so far are kept and the file still
        // counts as opened.
        readViewerLines(file.get(), *lines, memoryIsLow);
        // Widths are screen columns, so the byte length returned by readViewerLines cannot serve:
        // "ü" has two bytes but one column.
        for (ccIndex i = 0; i < lines->getCount(); ++i)
            limit.x = std::max(limit.x, strWidth(lines->line(i)));
        fileOpened = true;
    }
    limit.y = lines->getCount();
}

bool TFileViewer::valid(ushort) {
    return fileOpened;
}

void TFileViewer::draw() {
    ushort color = getColor(0x0301) & 0xFF;
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', color, static_cast<ushort>(size.x));
        int index = delta.y + y;
        if (index < lines->getCount()) {
            std::string_view line = lines->line(index);
            // Pass over the columns left of the view; a wide character cut there leaves a blank.
            std::size_t pos = 0;
            int column = 0;
            while (pos < line.size() && column < delta.x)
                column += charWidth(nextChar(line, pos));
            // With delta.x at 5 and a wide character in columns 4 and 5, column stops at 6 and x
            // is 1; cell 0 keeps its blank.
            int x = column - delta.x;
            if (x < size.x && pos < line.size())
                b.moveStr(static_cast<ushort>(x), line.substr(pos), color,
                          static_cast<ushort>(size.x - x));
        }
        writeLine(0, y, size.x, 1, b);
    }
}

void TFileViewer::scrollDraw() {
    TScroller::scrollDraw();
    drawView();
}

void TFileViewer::setState(ushort aState, bool enable) {
    TScroller::setState(aState, enable);
    // loadFile stores the limits without telling the scroll bars; setLimit passes them on once the
    // view is exposed.
    if ((aState & sfExposed) && enable)
        setLimit(limit.x, limit.y);
}

void TFileViewer::handleEvent(TEvent& event) {
    TScroller::handleEvent(event);
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
        endModal(cmCancel);
        clearEvent(event);
    }
}

void TFileViewer::write(opstream& os) const {
    TScroller::write(os);
    os.writeString(path.get());
}

void* TFileViewer::read(ipstream& is) {
    TScroller::read(is);
    // Follows the scroller's data, the order in which write stores them.
    std::unique_ptr<char[]> name(is.readString());
    loadFile(name ? name.get() : "");
    return this;
}
