/*
 * Splits a byte stream into the entries of a line collection. TextModeInput delivers characters
 * with one of lookahead, and readViewerLines gathers them up to a line end or the length limit.
 * Where the limit falls inside a UTF-8 character, splitCharacterStart finds its first byte and the
 * piece travels to the next entry in carry.
 */
#include "src/viewer/viewer_lines.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/tui/core/utf8.h"

namespace {

constexpr int ctrlZ = 0x1A;

// The byte stream as a DOS text-mode read sees it.
class TextModeInput {
  public:
    explicit TextModeInput(std::FILE* file) : file(file) {}

    int peek() {
        if (!hasNext) {
            next = fetch();
            hasNext = true;
        }
        return next;
    }
    int get() {
        int c = peek();
        hasNext = false;
        return c;
    }

  private:
    int fetch() {
        if (ended)
            return EOF;
        int c = std::fgetc(file);
        if (c == '\r') {
            // A CR without an LF stays an ordinary character, and the byte read after it goes back
            // to the stream.
            int after = std::fgetc(file);
            if (after == '\n')
                return '\n';
            if (after != EOF)
                std::ungetc(after, file);
        }
        if (c == ctrlZ || c == EOF) {
            // Kept for later calls, so that nothing after a Ctrl-Z is delivered.
            ended = true;
            return EOF;
        }
        return c;
    }

    std::FILE* file;
    int next = EOF;
    bool hasNext = false;
    bool ended = false;
};

// A cut that would split a UTF-8 character moves the character's first bytes to the next
// entry, so that both rows show whole characters.
std::string::size_type splitCharacterStart(const std::string& text, int following) {
    // At the end of the text, or before a byte that starts a character, the cut splits nothing.
    if (following == EOF || !isContinuationByte(static_cast<unsigned char>(following)))
        return std::string::npos;
    std::string::size_type start = text.size();
    while (start > 0 && text.size() - start < 3 &&
           isContinuationByte(static_cast<unsigned char>(text[start - 1])))
        --start;
    if (start == 0)
        return std::string::npos;
    unsigned char lead = static_cast<unsigned char>(text[start - 1]);
    std::string::size_type length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // For 256 bytes ending in E2 82 with AC to follow, start - 1 is 254 and 2 bytes are there of
    // 3, so the cut moves to 254. Complete or malformed sequences stay put, and so does a cut at
    // 0, which would leave an empty entry.
    if (lead > 0xF4 || length == 0 || text.size() - (start - 1) >= length || start - 1 == 0)
        return std::string::npos;
    return start - 1;
}

}  // namespace

int readViewerLines(std::FILE* file, TViewerLines& lines, bool (*stop)()) {
    TextModeInput input(file);
    int longest = 0;
    std::string text, carry;
    while (!lines.isFull() && !(stop && stop()) && (!carry.empty() || input.peek() != EOF)) {
        text.swap(carry);
        carry.clear();
        while (static_cast<int>(text.size()) < viewerLineLength && input.peek() != EOF &&
               input.peek() != '\n')
            text.push_back(static_cast<char>(input.get()));
        // A line of exactly 256 bytes loses its line end here too, so no empty entry follows it.
        if (input.peek() == '\n') {
            input.get();
        } else {
            std::string::size_type cut = splitCharacterStart(text, input.peek());
            if (cut != std::string::npos) {
                carry = text.substr(cut);
                text.resize(cut);
            }
        }
        longest = std::max(longest, static_cast<int>(text.size()));
        // Allocated with new[] to match freeItem; the collection owns the copy once it is
        // inserted.
        char* copy = new char[text.size() + 1];
        std::memcpy(copy, text.c_str(), text.size() + 1);
        lines.insert(copy);
    }
    return longest;
}
