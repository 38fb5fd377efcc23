/*
 * Marks result items by a name mask and deletes the marked files of one panel. The two arrays run
 * in parallel, index i holding the two files of one pair, so a pair is flagged, dropped and moved
 * in both. Deletion checks each pair against the disk, deletes the file and only flags what must
 * go; the arrays are compacted in one pass at the end, so that indices hold during the loop. All
 * questions go through TPanelPrompts, and the array length is the shared pairCount.
 */
#include "src/panels/mark_and_delete.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dos/file_status.h"
#include "platform/tui/core/commands.h"
#include "platform/tui/dialogs/message_box.h"
#include "platform/tui/util/format_text.h"
#include "src/app/program_paths.h"
#include "src/panels/mark_mask.h"

namespace {

void toLowerInPlace(char* text) {
    for (; *text != '\0'; ++text) {
        if (*text >= 'A' && *text <= 'Z') {
            *text = static_cast<char>(*text - 'A' + 'a');
        }
    }
}

bool isMarked(const ResultItem& item) {
    return (item.flags & itemMarked) != 0;
}

// Device and inode tell that the path still names the same file, size and time that it was not
// rewritten since.
bool sameFile(const DosFileStatus& status, const FileIdentity& identity) {
    return status.device == identity.device && status.inode == identity.inode &&
           status.size == identity.size && status.modified == identity.modified;
}

// fileGone drops the pair silently, notTheCompared drops it and counts it for the closing warning;
// only intact lets the file be deleted.
enum class PairState { intact, fileGone, notTheCompared };

// A file may only go while both files of its pair are still the ones found equal: otherwise
// the "duplicate" may be the last copy.
PairState checkPair(const ResultItem& item, const ResultItem& partner) {
    DosFileStatus own;
    if (item.path == nullptr || !getFileStatus(item.path.get(), own)) {
        return PairState::fileGone;
    }
    if (!sameFile(own, item.identity)) {
        return PairState::notTheCompared;
    }
    DosFileStatus other;
    if (partner.path == nullptr || !getFileStatus(partner.path.get(), other) ||
        !sameFile(other, partner.identity)) {
        return PairState::notTheCompared;
    }
    // Both paths lead to one file, as with hard links, so there is no second copy to fall back on.
    if (other.device == own.device && other.inode == own.inode) {
        return PairState::notTheCompared;
    }
    return PairState::intact;
}

// A name as a message box may show it: a line break or the centring mark in a file name must
// not rearrange the box.
std::string shownName(const char* path) {
    std::string name = fileNamePart(path);
    for (char& c : name) {
        // The cast keeps UTF-8 bytes from 0x80 on, which are negative where char is signed, from
        // being taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return name;
}

void cannotDelete(TPanelPrompts& prompts, const std::string& name) {
    // The literal is split after \x03 because the D and a of 'Datei' are hex digits and would be
    // read into the escape.
    prompts.message(mfInformation | mfOKButton, formatText("\x03"
                                                           "Datei %s kann nicht gelöscht werden",
                                                           name.c_str()));
}

// Deletion was refused: a read-only file may go after the user agrees. True when it went.
bool deleteDenied(TPanelPrompts& prompts, const char* path) {
    const std::string name = shownName(path);
    DosFileStatus status;
    if (!getFileStatus(path, status) || !status.readOnly) {
        cannotDelete(prompts, name);
        return false;
    }
    ushort answer = prompts.message(
        mfWarning | mfYesButton | mfNoButton,
        formatText("Datei %s ist schreibgeschützt.\nSoll sie dennoch gelöscht werden ?",
                   name.c_str()));
    if (answer != cmYes) {
        return false;
    }
    if (makeWritable(path) && deleteFile(path) == DosError::none) {
        return true;
    }
    cannotDelete(prompts, name);
    return false;
}

void dropPair(ResultItem* active, ResultItem* other, int i) {
    active[i].flags |= itemDropped;
    other[i].flags |= itemDropped;
}

// Keeps the items without the drop bit, in their order; returns how many stay.
std::uint16_t compact(ResultItem* items, std::uint16_t count) {
    std::uint16_t kept = 0;
    for (std::uint16_t i = 0; i < count; ++i) {
        if ((items[i].flags & itemDropped) != 0) {
            items[i].path.reset();
            items[i].flags = 0;
            continue;
        }
        // With item 1 of 4 dropped, items 2 and 3 move to 1 and 2, and 3 is returned. The slot
        // left behind is reset, and an item already in its place is not moved onto itself.
        if (kept != i) {
            items[kept] = std::move(items[i]);
            items[i] = ResultItem{};
        }
        ++kept;
    }
    return kept;
}

}  // namespace

MarkTotals countMarked(const ResultItem* items, std::uint16_t count) {
    MarkTotals totals;
    for (std::uint16_t i = 0; i < count; ++i) {
        if (isMarked(items[i])) {
            totals.bytes += items[i].size;
            ++totals.count;
        }
    }
    return totals;
}

void markItemsByMask(int mark, ResultItem* items, MarkTotals& totals, TPanelPrompts& prompts) {
    const char* title = mark != 0 ? "Datei Markieren" : "Markierung rückgängig";
    const char* mask = nullptr;
    for (;;) {
        if (prompts.input(title, "Datei Maske:", markMask, markMaskSize - 1) != cmOK) {
            return;
        }
        markMask[markMaskSize - 1] = '\0';
        toLowerInPlace(markMask);
        mask = markMask + std::strspn(markMask, " ");
        if (std::strcmp(mask, "*.*") == 0 || isValidMask(mask)) {
            break;
        }
        prompts.message(mfError | mfOKButton, "\x03Unzulässige eingabe.");
    }
    // '*.*' stands for every item, even one without a path. matchesMask alone would refuse
    // 'readme', which has no point, and 'a.b.txt', which has two.
    const bool everyItem = std::strcmp(mask, "*.*") == 0;
    unsigned found = 0;
    for (std::uint16_t i = 0; i < pairCount; ++i) {
        ResultItem& item = items[i];
        if (!everyItem &&
            (item.path == nullptr || !matchesMask(mask, fileNamePart(item.path.get())))) {
            continue;
        }
        // Counts matches, also those already in the wanted state, so the message below appears
        // only when no name fits.
        ++found;
        // Totals change only together with the flag, so repeating a mask counts nothing twice.
        if (mark != 0 && !isMarked(item)) {
            totals.bytes += item.size;
            ++totals.count;
            item.flags |= itemMarked;
        } else if (mark == 0 && isMarked(item)) {
            totals.bytes -= item.size;
            --totals.count;
            item.flags &= static_cast<std::uint8_t>(~itemMarked);
        }
    }
    if (found == 0) {
        prompts.message(mfInformation | mfOKButton, "\x03Keinen zutreffenden Namen gefunden.");
    }
}

int deleteMarkedPairs(ResultItem* active, ResultItem* other, TPanelPrompts& prompts) {
    const unsigned marked = countMarked(active, pairCount).count;
    if (marked == 0) {
        prompts.message(mfInformation | mfOKButton, "\x03Keine Dateien markiert.");
        return 0;
    }
    ushort answer = prompts.message(mfInformation | mfYesButton | mfNoButton,
                                    formatText("%u Datei%s markiert.\nMöchten Sie sie löschen ?",
                                               marked, marked == 1 ? " ist" : "en sind"));
    if (answer != cmYes) {
        return 0;
    }

    unsigned skipped = 0;
    for (std::uint16_t i = 0; i < pairCount; ++i) {
        if (!isMarked(active[i])) {
            continue;
        }
        // Checked right before each deletion, as an earlier one may have taken the partner. With a
        // against b in one row and b against a in a later one, both marked, a is deleted first and
        // b is then skipped and stays on the disk.
        switch (checkPair(active[i], other[i])) {
            case PairState::fileGone:
                dropPair(active, other, i);
                continue;
            case PairState::notTheCompared:
                ++skipped;
                dropPair(active, other, i);
                continue;
            case PairState::intact:
                break;
        }
        const char* path = active[i].path.get();
        switch (deleteFile(path)) {
            case DosError::accessDenied:
                // When the file stays, the pair keeps its place and its mark.
                if (deleteDenied(prompts, path)) {
                    dropPair(active, other, i);
                }
                break;
            case DosError::none:
            case DosError::fileNotFound:
            case DosError::other:
                dropPair(active, other, i);
                break;
        }
    }
    if (skipped != 0) {
        prompts.message(mfWarning | mfOKButton,
                        formatText("\x03%u Datei%s nicht gelöscht:\n\x03Gegenstück fehlt oder\n"
                                   "\x03"
                                   "Datei wurde geändert.",
                                   skipped, skipped == 1 ? "" : "en"));
    }

    // Pairs whose file here is gone, deleted just now, elsewhere in this run or from a shell.
    for (std::uint16_t i = 0; i < pairCount; ++i) {
        // Only this side is looked at: an unmarked pair whose partner file alone is missing
        // remains.
        if (active[i].path == nullptr || !fileExists(active[i].path.get())) {
            dropPair(active, other, i);
        }
    }
    // Both arrays carry the same drop bits and so shrink alike; pairCount must keep the old length
    // until both are done.
    std::uint16_t kept = compact(active, pairCount);
    compact(other, pairCount);
    pairCount = kept;
    return 1;
}
