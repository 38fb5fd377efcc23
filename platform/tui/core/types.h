#pragma once
// Basic types of the framework: widths as the classic framework had them.
#include <cstdint>

using uchar = std::uint8_t;
using ushort = std::uint16_t;
using Boolean = bool;
constexpr Boolean True = true;
constexpr Boolean False = false;
