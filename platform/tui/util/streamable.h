#pragma once
// Objects that can be written to a stream and built again from it by their class name.

class opstream;
class ipstream;

class TStreamable {
  public:
    virtual ~TStreamable() = default;
    // The name under which the class is registered.
    virtual const char* streamableName() const = 0;
    // Writes the object's data (not its name).
    virtual void write(opstream& os) const = 0;
    // Reads the data into an object made by the build function; returns the object.
    virtual void* read(ipstream& is) = 0;
};

using BUILDER = TStreamable* (*)();

// Registering a class: a static TStreamableClass object names the class and its build
// function, which makes an empty object for read() to fill.
class TStreamableClass {
  public:
    TStreamableClass(const char* aName, BUILDER aBuild);
    const char* const name;
    const BUILDER build;
};

// The registry of classes by name.
class TStreamableTypes {
  public:
    static void registerType(const char* name, BUILDER build);
    // The build function of a registered name, or null.
    static BUILDER lookup(const char* name);
};
