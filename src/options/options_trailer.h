#pragma once
// The options trailer: the last 25 bytes of the program file, "GX pairs", a zero byte and the
// 16-byte little-endian image of the search options.
#include <array>
#include <cstdint>
#include <string>

#include "src/options/search_options.h"

constexpr int optionsRecordLength = 16;
constexpr int optionsSignatureLength = 9;  // the 8 characters and their terminating zero
extern const char optionsSignature[optionsSignatureLength];

// The record as it lies in the file, and back; never a copy of the struct's memory.
std::array<std::uint8_t, optionsRecordLength> packOptions(const SearchOptions& options);
SearchOptions unpackOptions(const std::uint8_t* image);

// 0: a trailer was found and `options` holds it; 1: there was none, `options` is zeroed and a
// trailer holding that zeroed record was appended; -1: the file could not be opened, read or
// written.
int readOptionsTrailer(const std::string& path, SearchOptions& options,
                       int length = optionsRecordLength);
// Overwrites the record part of an existing trailer. 0, or -1 when the file could not be
// opened, has no trailer, or a read or write stopped short.
int writeOptionsTrailer(const std::string& path, const SearchOptions& options,
                        int length = optionsRecordLength);

// At start-up: read the trailer, fall back to the default mode and sizes (and write them) when
// it is missing or unreadable, and in every case set the date bounds to 2.1.1980 .. today.
void loadStartupOptions(const std::string& path, SearchOptions& options);
