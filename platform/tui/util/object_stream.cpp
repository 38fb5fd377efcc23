/*
 * Turns numbers, strings and whole objects into bytes and back. Writing funnels through put and
 * reading through get, where the first failure sticks: later writes do nothing and later reads
 * yield zeros, so callers may check good() once after a run of calls. Objects are numbered from 1
 * as they begin, which lets a peer reference be stored as a number instead of a second copy.
 */
#include "platform/tui/util/object_stream.h"

#include <cstring>
#include <memory>

namespace {

// Strings longer than this are taken as a broken stream, not as a reason to allocate.
constexpr std::uint32_t maxStreamString = 1u << 24;
constexpr std::uint32_t nullString = 0xFFFFFFFFu;
constexpr std::uint8_t objectNull = 0, objectFollows = 1;

}  // namespace

void opstream::put(const void* data, std::size_t length) {
    if (failed)
        return;
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(length));
    if (!out)
        failed = true;
}

void opstream::writeByte(std::uint8_t value) {
    put(&value, 1);
}

void opstream::writeWord(std::uint16_t value) {
    // The low byte goes first whatever the byte order of the machine: 0x0102 is stored as 02 01.
    std::uint8_t b[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    put(b, 2);
}

void opstream::writeLong(std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    std::uint8_t b[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                         static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    put(b, 4);
}

void opstream::writeBytes(const void* data, std::size_t length) {
    put(data, length);
}

void opstream::writeString(const char* text) {
    if (text == nullptr) {
        writeLong(static_cast<std::int32_t>(nullString));
        return;
    }
    std::size_t length = std::strlen(text);
    // The length counts bytes without the terminator, which is not stored.
    writeLong(static_cast<std::int32_t>(length));
    put(text, length);
}

void opstream::writeObject(const TStreamable* object) {
    if (object == nullptr) {
        writeByte(objectNull);
        return;
    }
    writeByte(objectFollows);
    writeString(object->streamableName());
    // The number is given before the data is written, so parts of the object can already refer
    // back to it.
    written.emplace(object, static_cast<std::int32_t>(written.size() + 1));
    object->write(*this);
}

void opstream::writePeer(const TStreamable* object) {
    auto it = written.find(object);
    // Numbers start at 1, which leaves 0 to mean no object.
    writeLong(it == written.end() ? 0 : it->second);
}

void ipstream::get(void* data, std::size_t length) {
    if (failed) {
        std::memset(data, 0, length);
        return;
    }
    in.read(static_cast<char*>(data), static_cast<std::streamsize>(length));
    // A short read clears the whole buffer, so callers see zeros instead of a half-filled value.
    if (static_cast<std::size_t>(in.gcount()) != length) {
        failed = true;
        std::memset(data, 0, length);
    }
}

std::uint8_t ipstream::readByte() {
    std::uint8_t b = 0;
    get(&b, 1);
    return b;
}

std::uint16_t ipstream::readWord() {
    std::uint8_t b[2];
    get(b, 2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::int32_t ipstream::readLong() {
    std::uint8_t b[4];
    get(b, 4);
    // The top byte is widened to unsigned before shifting because 0x80 and above would not fit a
    // signed int. Bytes 01 02 00 00 give 513.
    std::uint32_t u = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return static_cast<std::int32_t>(u);
}

void ipstream::readBytes(void* data, std::size_t length) {
    get(data, length);
}

char* ipstream::readString() {
    auto length = static_cast<std::uint32_t>(readLong());
    // A failed read yields length 0, which would pass for an empty string without the failed test.
    // The null mark must be tested before the size limit, since it lies above it.
    if (failed || length == nullString)
        return nullptr;
    if (length > maxStreamString) {
        failed = true;
        return nullptr;
    }
    auto text = std::make_unique<char[]>(length + 1);
    get(text.get(), length);
    if (failed)
        return nullptr;
    text[length] = '\0';
    return text.release();
}

std::string ipstream::readStdString() {
    // Null, empty and unreadable strings all come out empty here; good() tells a broken stream
    // apart.
    std::unique_ptr<char[]> text(readString());
    return text ? std::string(text.get()) : std::string();
}

TStreamable* ipstream::readObject() {
    std::uint8_t marker = readByte();
    if (failed || marker == objectNull)
        return nullptr;
    if (marker != objectFollows) {
        failed = true;
        return nullptr;
    }
    std::unique_ptr<char[]> name(readString());
    // The data carries no length of its own, so an object of an unknown class cannot be skipped
    // and the stream has to fail.
    BUILDER build = name ? TStreamableTypes::lookup(name.get()) : nullptr;
    if (build == nullptr) {
        failed = true;
        return nullptr;
    }
    std::unique_ptr<TStreamable> object(build());
    // Entered before read() runs, so the data being read can refer to its own enclosing object.
    // The list does not own the object.
    objects.push_back(object.get());
    object->read(*this);
    if (failed) {
        objects.back() = nullptr;
        return nullptr;
    }
    return object.release();
}

TStreamable* ipstream::readPeer() {
    std::int32_t index = readLong();
    // A number outside the list gives null but does not fail the stream.
    if (failed || index <= 0 || static_cast<std::size_t>(index) > objects.size())
        return nullptr;
    return objects[static_cast<std::size_t>(index) - 1];
}

opstream& operator<<(opstream& os, const TStreamable& object) {
    os.writeObject(&object);
    return os;
}

opstream& operator<<(opstream& os, const TStreamable* object) {
    os.writeObject(object);
    return os;
}
