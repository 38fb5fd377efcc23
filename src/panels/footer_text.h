#pragma once
// The two texts of a panel's last row.
#include <cstdint>
#include <string>

// "%10lu Bytes in %u Datei%s": the marked totals.
std::string formatMarkedTotals(std::uint32_t bytes, std::uint16_t count);

// Name (left-aligned in 12 columns), size (right-aligned in 9) and " %d.%m.%y %H:%M" of the
// file at `path`; "<name> nicht gefunden" when its status cannot be read. With a `width`, a
// name longer than its 12 columns is shortened (ending in "…") so that size and time stay in
// the row.
std::string formatFileInfo(const char* path, int width = 0);
