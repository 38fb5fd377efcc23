/*
 * Stores a palette as bytes with the entry count in front, so entry numbers index it directly;
 * at() throws std::out_of_range beyond the end.
 */
#include "platform/tui/core/palette.h"

TPalette::TPalette(const char* d, ushort len) : data_(len + 1) {
    data_[0] = static_cast<uchar>(len > 255 ? 255 : len);
    for (ushort i = 0; i < len; ++i)
        data_[i + 1] = static_cast<uchar>(d[i]);
}

TPalette::TPalette(std::string_view d) : TPalette(d.data(), static_cast<ushort>(d.size())) {}

uchar& TPalette::operator[](int index) {
    return data_.at(index);
}
uchar TPalette::operator[](int index) const {
    return data_.at(index);
}
