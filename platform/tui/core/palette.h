#pragma once
// Palettes: each view maps its own colour entries onto its owner's, up to the application's
// palette, which holds the attributes (background high nibble, foreground low).
#include <string_view>
#include <vector>

#include "platform/tui/core/types.h"

class TPalette {
  public:
    TPalette() = default;
    // len entries of d; entry i is d[i - 1].
    TPalette(const char* d, ushort len);
    explicit TPalette(std::string_view d);

    // [0] is the number of entries, [1..size] the entries.
    uchar& operator[](int index);
    uchar operator[](int index) const;
    int size() const { return static_cast<int>(data_.size()) - 1; }

  private:
    std::vector<uchar> data_{0};
};

// Attribute given for an entry that is not in a palette.
constexpr uchar errorAttr = 0xCF;

// The application's palettes. Entries:
//  1 desktop background
//  2-7 menus and status line: normal, disabled, marked letter, selected, selected disabled,
//      selected marked letter
//  8-15 blue window, 16-23 cyan window, 24-31 gray window, each: frame passive, frame active,
//      frame icons, scroll bar page, scroll bar controls, scroller normal text, scroller
//      selected text, reserved
//  32-63 dialog: 32 frame passive, 33 frame active, 34 frame icons, 35 scroll bar page,
//      36 scroll bar controls, 37 static text, 38 label normal, 39 label selected,
//      40 label marked letter, 41 button normal, 42 button default, 43 button selected,
//      44 button disabled, 45 button marked letter, 46 button shadow, 47 cluster normal,
//      48 cluster selected, 49 cluster marked letter, 50 input line normal, 51 input line
//      selected, 52 input line arrows, 53 history arrow, 54 history sides, 55 history window
//      scroll bar page, 56 history window scroll bar controls, 57 list viewer normal,
//      58 list viewer focused, 59 list viewer selected, 60 list viewer divider, 61 info pane,
//      62 cluster disabled, 63 reserved
constexpr char cpAppColor[] =
    "\x71\x70\x78\x74\x20\x28\x24\x17\x1F\x1A\x31\x31\x1E\x71\x00"
    "\x37\x3F\x3A\x13\x13\x3E\x21\x00"
    "\x70\x7F\x7A\x13\x13\x70\x7F\x00"
    "\x70\x7F\x7A\x13\x13\x70\x70\x7F\x7E\x20\x2B\x2F\x78\x2E\x70\x30"
    "\x3F\x3E\x1F\x2F\x1A\x20\x72\x31\x31\x30\x2F\x3E\x31\x13\x38\x00";
// The same entries for a screen without colours.
constexpr char cpAppMonochrome[] =
    "\x07\x70\x70\x7F\x07\x07\x0F\x07\x0F\x0F\x07\x07\x07\x70\x00"
    "\x07\x0F\x0F\x07\x07\x07\x70\x00"
    "\x70\x7F\x7F\x07\x07\x70\x0F\x00"
    "\x70\x7F\x7F\x07\x07\x70\x70\x7F\x7F\x07\x0F\x70\x07\x0F\x70\x70"
    "\x7F\x7F\x07\x70\x07\x07\x70\x07\x07\x07\x70\x0F\x07\x07\x70\x00";
constexpr ushort appPaletteSize = 63;

// Window palettes (entries of the application palette).
constexpr char cpBlueWindow[] = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F";
constexpr char cpCyanWindow[] = "\x10\x11\x12\x13\x14\x15\x16\x17";
constexpr char cpGrayWindow[] = "\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F";
// A dialog's 32 entries map onto 32-63.
constexpr char cpDialog[] =
    "\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
    "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F";
