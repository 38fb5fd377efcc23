/*
 * Keeps an ordered array of untyped pointers that grows by a fixed step and reports bad indexes or
 * lack of room through the error hook. Insertions and removals go through atInsert and atRemove,
 * which shift the tail so that the first count slots stay contiguous; the functions that search by
 * pointer resolve it to an index first. Removing only forgets a pointer, while the free variants
 * also pass it to freeItem. The streamed form adds a header of count, limit and delta before the
 * items, and reading replaces the current contents.
 */
#include "platform/tui/util/collection.h"

#include <algorithm>
#include <cstring>

#include "platform/tui/util/object_stream.h"

TNSCollection::TNSCollection(ccIndex aLimit, ccIndex aDelta) : delta(std::max(aDelta, 0)) {
    // With items still null, setLimit allocates even for a limit of 0, so the other methods can
    // rely on an array being there.
    setLimit(aLimit);
}

TNSCollection::~TNSCollection() {
    // Releases only the pointer array; items still listed are not passed to freeItem here.
    delete[] items;
}

void* TNSCollection::at(ccIndex index) const {
    if (index < 0 || index >= count) {
        const_cast<TNSCollection*>(this)->error(coIndexError, index);
        return nullptr;
    }
    return items[index];
}

ccIndex TNSCollection::indexOf(const void* item) const {
    for (ccIndex i = 0; i < count; ++i)
        if (items[i] == item)
            return i;
    return ccNotFound;
}

Boolean TNSCollection::atInsert(ccIndex index, void* item) {
    // An index equal to count is valid and appends.
    if (index < 0 || index > count) {
        error(coIndexError, index);
        return False;
    }
    if (count == limit) {
        // Grow by delta; a collection without delta cannot grow.
        ccIndex wanted = delta > 0 ? std::min(limit + delta, maxCollectionSize) : limit;
        // With limit 10 and delta 5 a full list grows to 15; with limit 16378 the cap gives 16380.
        // The fullness test is repeated afterwards because there may have been no growth at all.
        if (wanted > limit)
            setLimit(wanted);
        if (count == limit) {
            error(coOverflow, index);
            return False;
        }
    }
    // The ranges overlap, so memmove is needed. Inserting at 1 with a count of 4 moves three
    // pointers up one slot.
    std::memmove(items + index + 1, items + index, sizeof(void*) * (count - index));
    items[index] = item;
    ++count;
    return True;
}

void TNSCollection::atPut(ccIndex index, void* item) {
    if (index < 0 || index >= count) {
        error(coIndexError, index);
        return;
    }
    items[index] = item;
}

void TNSCollection::atRemove(ccIndex index) {
    if (index < 0 || index >= count) {
        error(coIndexError, index);
        return;
    }
    // Lowering count first makes count - index the number of items behind the removed one: from 5
    // items, removing index 1 moves three, and removing the last moves none.
    --count;
    std::memmove(items + index, items + index + 1, sizeof(void*) * (count - index));
}

void TNSCollection::atFree(ccIndex index) {
    void* item = at(index);
    // at() has already reported a bad index, so this test only leaves without a second report.
    if (index < 0 || index >= count)
        return;
    // The slot is closed before the item is released, so freeItem does not find the dying pointer
    // at that position.
    atRemove(index);
    freeItem(item);
}

void TNSCollection::remove(void* item) {
    // Only the first matching entry goes; a pointer that is not in the list is ignored without an
    // error.
    ccIndex i = indexOf(item);
    if (i != ccNotFound)
        atRemove(i);
}

void TNSCollection::removeAll() {
    count = 0;
}

void TNSCollection::free(void* item) {
    ccIndex i = indexOf(item);
    if (i != ccNotFound)
        atFree(i);
}

void TNSCollection::freeAll() {
    // Take the items out first, so a freeItem that looks at the collection sees it consistent.
    while (count > 0) {
        void* item = items[--count];
        freeItem(item);
    }
}

ccIndex TNSCollection::insert(void* item) {
    ccIndex index = count;
    return atInsert(index, item) ? index : ccNotFound;
}

void TNSCollection::forEach(ccAppFunc action, void* arg) {
    // Count is read again on each pass: an item the action appends is visited too, while removing
    // the current one makes the loop skip its successor.
    for (ccIndex i = 0; i < count; ++i)
        action(items[i], arg);
}

void* TNSCollection::firstThat(ccTestFunc test, void* arg) const {
    for (ccIndex i = 0; i < count; ++i)
        if (test(items[i], arg))
            return items[i];
    return nullptr;
}

void* TNSCollection::lastThat(ccTestFunc test, void* arg) const {
    // The test comes before the decrement, so a count of 3 visits 2, 1, 0 and an empty list visits
    // nothing.
    for (ccIndex i = count; i-- > 0;)
        if (test(items[i], arg))
            return items[i];
    return nullptr;
}

void TNSCollection::forEach(const std::function<void(void*)>& action) {
    for (ccIndex i = 0; i < count; ++i)
        action(items[i]);
}

void* TNSCollection::firstThat(const std::function<bool(void*)>& test) const {
    for (ccIndex i = 0; i < count; ++i)
        if (test(items[i]))
            return items[i];
    return nullptr;
}

void TNSCollection::pack() {
    // kept cannot overtake i, so compacting in place overwrites no entry that is still to be read.
    // A, null, B becomes A, B with a count of 2; the limit stays.
    ccIndex kept = 0;
    for (ccIndex i = 0; i < count; ++i)
        if (items[i] != nullptr)
            items[kept++] = items[i];
    count = kept;
}

void TNSCollection::setLimit(ccIndex aLimit) {
    // The lower bound is count, so shrinking cannot drop items: asking for 1 while holding 3 gives
    // 3.
    aLimit = std::clamp(aLimit, count, maxCollectionSize);
    if (aLimit == limit && items != nullptr)
        return;
    // The new array is obtained before the old one is deleted, so a throwing allocation leaves the
    // list as it was.
    void** grown = new void*[std::max(aLimit, 1)];
    if (count > 0)
        std::memcpy(grown, items, sizeof(void*) * count);
    delete[] items;
    items = grown;
    limit = aLimit;
}

// Does nothing by default, so callers learn of a failure from the return value where there is one.
void TNSCollection::error(int, int) {}

void TNSCollection::freeItem(void*) {}

void TNSCollection::shutDown() {
    // shouldDelete decides whether the items are released or merely forgotten; either way the list
    // ends up empty.
    if (shouldDelete)
        freeAll();
    else
        removeAll();
}

void TCollection::write(opstream& os) const {
    os.writeLong(count);
    os.writeLong(limit);
    os.writeLong(delta);
    for (ccIndex i = 0; i < count; ++i)
        writeItem(items[i], os);
}

void* TCollection::read(ipstream& is) {
    ccIndex n = static_cast<ccIndex>(is.readLong());
    ccIndex aLimit = static_cast<ccIndex>(is.readLong());
    delta = std::max(static_cast<ccIndex>(is.readLong()), 0);
    // The count is checked before freeAll, so a bad header does not cost the present items.
    if (!is.good() || n < 0 || n > maxCollectionSize) {
        is.setFailed();
        return this;
    }
    freeAll();
    // A stored limit below n is raised to n, so all items fit even when delta is 0.
    setLimit(std::max(aLimit, n));
    // Once the stream has failed no further item is read, so the list may end with fewer than n
    // entries.
    for (ccIndex i = 0; i < n && is.good(); ++i)
        insert(readItem(is));
    return this;
}
