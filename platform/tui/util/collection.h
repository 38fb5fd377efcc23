#pragma once
// A growable list of untyped item pointers, as the classic framework keeps its lists.
#include <functional>

#include "platform/tui/core/types.h"
#include "platform/tui/util/streamable.h"

using ccIndex = int;
constexpr ccIndex ccNotFound = -1;
// The most entries a collection holds: what fitted a 64 KB segment of far pointers.
constexpr ccIndex maxCollectionSize = 16380;
// Error codes handed to error().
constexpr int coIndexError = -1, coOverflow = -2;

using ccAppFunc = void (*)(void* item, void* arg);
using ccTestFunc = Boolean (*)(void* item, void* arg);

class TNSCollection {
  public:
    TNSCollection(ccIndex aLimit, ccIndex aDelta);
    virtual ~TNSCollection();
    TNSCollection(const TNSCollection&) = delete;
    TNSCollection& operator=(const TNSCollection&) = delete;

    // The item at index, or null (after error(coIndexError)) when index is out of range.
    void* at(ccIndex index) const;
    ccIndex indexOf(const void* item) const;
    // Inserting into a full collection calls error(coOverflow) and leaves it unchanged;
    // the caller keeps the item then.
    Boolean atInsert(ccIndex index, void* item);
    void atPut(ccIndex index, void* item);
    void atRemove(ccIndex index);
    void atFree(ccIndex index);
    void remove(void* item);
    void removeAll();
    void free(void* item);
    void freeAll();
    // Appends; returns the new index, or ccNotFound when the collection is full.
    virtual ccIndex insert(void* item);

    void forEach(ccAppFunc action, void* arg);
    void* firstThat(ccTestFunc test, void* arg) const;
    void* lastThat(ccTestFunc test, void* arg) const;
    void forEach(const std::function<void(void*)>& action);
    void* firstThat(const std::function<bool(void*)>& test) const;

    void pack();  // drops null entries
    virtual void setLimit(ccIndex aLimit);
    ccIndex getCount() const { return count; }
    ccIndex getLimit() const { return limit; }
    ccIndex getDelta() const { return delta; }

    virtual void error(int code, int info);
    // Releases one item. The base does not know the items' type and leaves them alone;
    // a collection that owns its items overrides this and calls freeAll() in its destructor
    // (a base destructor cannot reach the override).
    virtual void freeItem(void* item);
    virtual void shutDown();

    Boolean shouldDelete = True;

  protected:
    void** items = nullptr;
    ccIndex count = 0;
    ccIndex limit = 0;
    ccIndex delta = 0;
};

// The streamable collection: writes its count, limit and delta, then each item through
// writeItem; reads them back through readItem.
class TCollection : public TNSCollection, public TStreamable {
  public:
    TCollection(ccIndex aLimit, ccIndex aDelta) : TNSCollection(aLimit, aDelta) {}

    const char* streamableName() const override { return name; }
    void write(opstream& os) const override;
    void* read(ipstream& is) override;

    static constexpr const char* name = "TCollection";

  protected:
    virtual void writeItem(void* item, opstream& os) const = 0;
    virtual void* readItem(ipstream& is) = 0;
};
