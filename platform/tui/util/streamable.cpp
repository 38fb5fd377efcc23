#include "platform/tui/util/streamable.h"

#include <map>
#include <string>

namespace {

// Built on first use, so registrations from static objects of any file find it ready.
std::map<std::string, BUILDER>& registry() {
    static std::map<std::string, BUILDER> types;
    return types;
}

}  // namespace

TStreamableClass::TStreamableClass(const char* aName, BUILDER aBuild) : name(aName), build(aBuild) {
    TStreamableTypes::registerType(aName, aBuild);
}

void TStreamableTypes::registerType(const char* name, BUILDER build) {
    registry()[name] = build;
}

BUILDER TStreamableTypes::lookup(const char* name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}
