#pragma once
// The lines of a file shown in the viewer: one owned heap string (new[]) per line.
#include <cstdio>

#include "platform/tui/util/collection.h"

class TViewerLines : public TCollection {
  public:
    TViewerLines() : TCollection(5, 5) {}
    ~TViewerLines() override { freeAll(); }

    const char* line(ccIndex index) const { return static_cast<const char*>(at(index)); }
    Boolean isFull() const { return getCount() >= maxCollectionSize; }

    void freeItem(void* item) override { delete[] static_cast<char*>(item); }

  protected:
    // The lines are never stored in a stream: the viewer reads its file again.
    void writeItem(void*, opstream&) const override {}
    void* readItem(ipstream&) override { return nullptr; }
};

// The longest piece of a line kept as one entry; the rest continues as the next entry.
constexpr int viewerLineLength = 256;

// Reads `file` as DOS text (a CR before an LF is dropped, Ctrl-Z ends the text) into `lines`,
// one entry per line without its line end, lines longer than viewerLineLength cut and
// continued. Stops when `lines` is full or `stop` says so (low memory). Returns the length of
// the longest entry.
int readViewerLines(std::FILE* file, TViewerLines& lines, bool (*stop)() = nullptr);
