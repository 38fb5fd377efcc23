/*
 * Keeps the search options in a 25-byte trailer at the end of the program file: a 9-byte signature
 * followed by a 16-byte record. readOptionsTrailer finds the trailer or appends an empty one, and
 * writeOptionsTrailer replaces the record of an existing one. Both locate it by counting back from
 * the file's end, so it must stay the last thing in the file. loadStartupOptions combines the two.
 */
#include "src/options/options_trailer.h"

#include <cstring>

#include "platform/dos/program_file.h"
#include "src/app/globals.h"

const char optionsSignature[optionsSignatureLength] = {'G', 'X', ' ', 'p', 'a', 'i', 'r', 's', 0};

namespace {

// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12.
void put16(std::uint8_t* out, std::uint16_t value) {
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

void put32(std::uint8_t* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint16_t get16(const std::uint8_t* in) {
    return static_cast<std::uint16_t>(in[0] | in[1] << 8);
}

std::uint32_t get32(const std::uint8_t* in) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | in[i];
    return value;
}

constexpr int trailerLength = optionsSignatureLength + optionsRecordLength;

// Opens the file and reads its last 25 bytes; false when either fails.
bool readTail(ProgramFile& file, const std::string& path, std::int64_t& end,
              std::uint8_t (&tail)[trailerLength]) {
    if (!file.open(path))
        return false;
    end = file.size();
    // A file shorter than a trailer counts as a failure, which also keeps the read offset from
    // going negative.
    if (end < trailerLength)
        return false;
    return file.readAt(end - trailerLength, tail, trailerLength) == trailerLength;
}

bool hasSignature(const std::uint8_t* tail) {
    return std::memcmp(tail, optionsSignature, optionsSignatureLength) == 0;
}

}  // namespace

// The offsets are the file format and must match unpackOptions; packing by hand keeps them
// independent of the struct's padding.
std::array<std::uint8_t, optionsRecordLength> packOptions(const SearchOptions& options) {
    std::array<std::uint8_t, optionsRecordLength> image{};
    put16(&image[0], options.compareMode);
    put16(&image[2], options.reserved);
    put32(&image[4], static_cast<std::uint32_t>(options.minSize));
    put32(&image[8], static_cast<std::uint32_t>(options.maxSize));
    put16(&image[12], options.minDate);
    put16(&image[14], options.maxDate);
    return image;
}

SearchOptions unpackOptions(const std::uint8_t* image) {
    SearchOptions options;
    options.compareMode = get16(&image[0]);
    options.reserved = get16(&image[2]);
    options.minSize = static_cast<std::int32_t>(get32(&image[4]));
    options.maxSize = static_cast<std::int32_t>(get32(&image[8]));
    options.minDate = get16(&image[12]);
    options.maxDate = get16(&image[14]);
    return options;
}

// Gives 0 when a trailer was found, 1 when a zeroed one was appended, and -1 on failure. With 1
// the options are all zero, so the caller has to supply usable values.
int readOptionsTrailer(const std::string& path, SearchOptions& options, int length) {
    if (length != optionsRecordLength)
        return -1;
    ProgramFile file;
    std::int64_t end = 0;
    std::uint8_t tail[trailerLength];
    if (!readTail(file, path, end, tail))
        return -1;
    if (hasSignature(tail)) {
        options = unpackOptions(tail + optionsSignatureLength);
        return 0;
    }
    options = unpackOptions(std::array<std::uint8_t, optionsRecordLength>{}.data());
    std::uint8_t trailer[trailerLength] = {};
    std::memcpy(trailer, optionsSignature, optionsSignatureLength);
    // One write, so that a busy program file gets one new image, not two.
    return file.writeAt(end, trailer, trailerLength) == trailerLength ? 1 : -1;
}

// Overwrites the record alone and needs the signature to be there already. A trailer appended to a
// 10000-byte file makes it 10025 long, and the record then starts at 10025 - 16 = 10009.
int writeOptionsTrailer(const std::string& path, const SearchOptions& options, int length) {
    if (length != optionsRecordLength)
        return -1;
    ProgramFile file;
    std::int64_t end = 0;
    std::uint8_t tail[trailerLength];
    if (!readTail(file, path, end, tail) || !hasSignature(tail))
        return -1;
    std::array<std::uint8_t, optionsRecordLength> image = packOptions(options);
    return file.writeAt(end - optionsRecordLength, image.data(), image.size()) ==
                   optionsRecordLength
               ? 0
               : -1;
}

void loadStartupOptions(const std::string& path, SearchOptions& options) {
    // Covers both a new trailer and a failure. The defaults apply either way, and the write's
    // result is ignored because the program can run without stored options.
    if (readOptionsTrailer(path, options, optionsRecordLength) != 0) {
        options.compareMode = modeContentAndDate;
        options.reserved = 0;
        options.minSize = 0;
        options.maxSize = 0x7FFFFFFF;
        writeOptionsTrailer(path, options, optionsRecordLength);
    }
    // Set on both paths, so dates from the trailer never take effect at start-up and the upper
    // bound is the current day.
    options.minDate = 0x0022;
    options.maxDate = todayDosDate();
}
