#include "src/panels/footer_text.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>

#include "platform/dos/dos_date.h"
#include "platform/dos/file_status.h"
#include "platform/tui/core/utf8.h"
#include "src/app/program_paths.h"
#include "src/app/text_width.h"
#include "src/panels/mark_mask.h"

namespace {

// The characters of `text` that fill at most `cells` screen cells (a wide one takes two), a
// UTF-8 sequence never cut in two.
std::string firstCells(const std::string& text, int cells) {
    std::size_t end = 0;
    for (int used = 0; end < text.size();) {
        std::size_t next = end;
        used += charWidth(nextChar(text, next));
        if (used > cells)
            break;
        end = next;
    }
    return text.substr(0, end);
}

}  // namespace

std::string formatMarkedTotals(std::uint32_t bytes, std::uint16_t count) {
    char text[64];
    std::snprintf(text, sizeof text, "%10" PRIu32 " Bytes in %u Datei%s", bytes, unsigned{count},
                  count == 1 ? "" : "en");
    return text;
}

std::string formatFileInfo(const char* path, int width) {
    std::string name = path != nullptr ? fileNamePart(path) : "";
    DosFileStatus status;
    if (path == nullptr || !getFileStatus(path, status)) {
        return name + " nicht gefunden";
    }
    char tail[64];
    std::tm stamp = fromDosDateTime(status.date, status.time);
    int length = std::snprintf(tail, sizeof tail, " %9" PRIu64 " ", status.size);
    std::strftime(tail + length, sizeof tail - static_cast<std::size_t>(length), " %d.%m.%y %H:%M",
                  &stamp);
    std::string rest = tail;
    // A name is never cut below its own 12 columns: in a narrow panel the row is cut at the
    // panel's edge instead, which loses the date, not the name.
    const int room = std::max(12, width - static_cast<int>(rest.size()));
    if (width > 0 && textWidth(name) > room) {
        name = firstCells(name, room - 1) + "\u2026";
    }
    int pad = 12 - textWidth(name);
    if (pad > 0) {
        name.append(static_cast<std::size_t>(pad), ' ');
    }
    return name + rest;
}
