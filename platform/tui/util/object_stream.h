#pragma once
// Object streams: numbers little-endian, strings with their length, objects as their
// registered class name followed by their data.
#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/tui/util/streamable.h"

class pstream {
  public:
    bool good() const { return !failed; }
    void setFailed() { failed = true; }

  protected:
    bool failed = false;
};

class opstream : public pstream {
  public:
    explicit opstream(std::ostream& out) : out(out) {}

    void writeByte(std::uint8_t value);
    void writeWord(std::uint16_t value);
    void writeLong(std::int32_t value);
    void writeBytes(const void* data, std::size_t length);
    // A null string is kept apart from an empty one.
    void writeString(const char* text);
    void writeString(const std::string& text) { writeString(text.c_str()); }
    // Writes the class name and the data; null writes a null marker.
    void writeObject(const TStreamable* object);
    // A reference to an object already written to this stream (null or unknown: none).
    void writePeer(const TStreamable* object);

  private:
    void put(const void* data, std::size_t length);
    std::ostream& out;
    std::map<const TStreamable*, std::int32_t> written;
};

class ipstream : public pstream {
  public:
    explicit ipstream(std::istream& in) : in(in) {}

    std::uint8_t readByte();
    std::uint16_t readWord();
    std::int32_t readLong();
    void readBytes(void* data, std::size_t length);
    // A heap copy (new[]) of the string, or null for a null string; the caller owns it.
    char* readString();
    std::string readStdString();
    // Builds the object by its class name and reads its data; null for a null marker, an
    // unknown name (the stream then fails) or a broken stream. The caller owns the object.
    TStreamable* readObject();
    TStreamable* readPeer();

  private:
    void get(void* data, std::size_t length);
    std::istream& in;
    std::vector<TStreamable*> objects;
};

opstream& operator<<(opstream& os, const TStreamable& object);
opstream& operator<<(opstream& os, const TStreamable* object);

template <class T>
ipstream& operator>>(ipstream& is, T*& object) {
    TStreamable* read = is.readObject();
    object = dynamic_cast<T*>(read);
    if (read != nullptr && object == nullptr) {
        delete read;
        is.setFailed();
    }
    return is;
}
