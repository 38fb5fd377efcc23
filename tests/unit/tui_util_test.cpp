/*
 * Tests the pointer collection and the object stream through one small collection of heap strings.
 * The collection frees its strings through freeItem and records the last error, so the tests can
 * check growth, refusal and ownership. The same class writes and reads its items for the stream,
 * and its static registration lets the stream build a collection from a class name found in the
 * bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "platform/tui/util/collection.h"
#include "platform/tui/util/object_stream.h"

namespace {

// A collection of owned strings that counts what it frees.
class TStringList : public TCollection {
  public:
    TStringList(ccIndex aLimit, ccIndex aDelta) : TCollection(aLimit, aDelta) {}
    // freeAll has to run here: in a base class destructor, virtual calls would no longer reach
    // this class's freeItem.
    ~TStringList() override { freeAll(); }

    void freeItem(void* item) override {
        ++freed;
        // The array form matches the new char[] in copyOf.
        delete[] static_cast<char*>(item);
    }
    void error(int code, int) override { lastError = code; }
    const char* streamableName() const override { return "TStringList"; }
    static TStreamable* build() { return new TStringList(0, 4); }

    int freed = 0;
    int lastError = 0;

  protected:
    void writeItem(void* item, opstream& os) const override {
        os.writeString(static_cast<const char*>(item));
    }
    void* readItem(ipstream& is) override { return is.readString(); }
};

// The name is the same as the one streamableName returns; build supplies the empty object that
// reading then fills.
const TStreamableClass registerStringList("TStringList", TStringList::build);

char* copyOf(const char* s) {
    char* c = new char[std::strlen(s) + 1];
    std::strcpy(c, s);
    return c;
}

TEST(Collection, GrowsByDeltaUpToItsCapacity) {
    TStringList list(5, 5);
    EXPECT_EQ(list.getLimit(), 5);
    // The sixth insert exceeds the limit of 5 and adds one delta, which makes 10.
    for (int i = 0; i < 6; ++i)
        list.insert(copyOf("x"));
    EXPECT_EQ(list.getLimit(), 10);

    while (list.getCount() < maxCollectionSize)
        ASSERT_NE(list.insert(copyOf("y")), ccNotFound);
    EXPECT_EQ(list.getLimit(), maxCollectionSize);

    // Full: the item is refused, reported, and stays the caller's.
    std::unique_ptr<char[]> extra(copyOf("z"));
    EXPECT_EQ(list.insert(extra.get()), ccNotFound);
    EXPECT_EQ(list.lastError, coOverflow);
    EXPECT_EQ(list.getCount(), maxCollectionSize);
}

TEST(Collection, EditsAndFreesThroughFreeItem) {
    TStringList list(2, 0);  // no delta: cannot grow
    char* a = copyOf("a");
    char* b = copyOf("b");
    list.insert(a);
    ASSERT_TRUE(list.atInsert(0, b));
    // Both slots are taken, so this must fail and leave b and a in place. The null item means
    // there is nothing to free afterwards.
    EXPECT_FALSE(list.atInsert(0, nullptr));
    EXPECT_EQ(list.lastError, coOverflow);
    EXPECT_EQ(list.at(0), b);
    EXPECT_EQ(list.indexOf(a), 1);
    // With two items, index 2 is one past the end. The overridden error returns, so at goes on to
    // give null.
    EXPECT_EQ(list.at(2), nullptr);
    EXPECT_EQ(list.lastError, coIndexError);

    auto isA = [](void* item, void*) -> Boolean { return *static_cast<char*>(item) == 'a'; };
    EXPECT_EQ(list.firstThat(isA, nullptr), a);

    // Takes out b and moves a to index 0, where atFree then releases it.
    list.atRemove(0);  // removed, not freed
    EXPECT_EQ(list.freed, 0);
    list.atFree(0);
    EXPECT_EQ(list.freed, 1);
    EXPECT_EQ(list.getCount(), 0);
    delete[] b;
}

TEST(ObjectStream, RoundTripByRegisteredName) {
    std::stringstream buffer;
    {
        TStringList list(3, 3);
        list.insert(copyOf("erste Zeile"));
        list.insert(copyOf(""));
        list.insert(copyOf("dritte ä"));
        opstream os(buffer);
        os << list;
        // A null string must stay distinct from an empty one: this one reads back as null, the
        // list's second item as "".
        os.writeString(nullptr);
        os.writeWord(0xBEEF);
        ASSERT_TRUE(os.good());
    }
    ipstream is(buffer);
    TStringList* back = nullptr;
    is >> back;
    // Takes ownership before the assertions, so a failing ASSERT does not leak the object.
    std::unique_ptr<TStringList> owner(back);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->getCount(), 3);
    EXPECT_STREQ(static_cast<char*>(back->at(0)), "erste Zeile");
    EXPECT_STREQ(static_cast<char*>(back->at(1)), "");
    EXPECT_STREQ(static_cast<char*>(back->at(2)), "dritte ä");
    EXPECT_EQ(is.readString(), nullptr);
    EXPECT_EQ(is.readWord(), 0xBEEF);
    EXPECT_TRUE(is.good());
}

TEST(ObjectStream, BrokenInputFailsWithoutObject) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The explicit sizes keep the zero bytes, at which a plain conversion from a literal would
    // stop. In the second case the size of 10 ends the name after five letters.
    const Case cases[] = {
        {"unknown class", std::string("\x01\x05\0\0\0Nobody", 10)},
        {"cut in the name", std::string("\x01\x0B\0\0\0TStrin", 10)},
        {"huge string length", std::string("\x01\xF0\xFF\xFF\x7F", 5)},
        {"bad marker", std::string("\x07", 1)},
    };
    for (const Case& c : cases) {
        std::stringstream buffer(c.bytes);
        ipstream is(buffer);
        TStringList* back = nullptr;
        is >> back;
        EXPECT_EQ(back, nullptr) << c.what;
        EXPECT_FALSE(is.good()) << c.what;
    }
}

}  // namespace
