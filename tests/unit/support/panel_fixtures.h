#pragma once
// Result pairs on real files in a temp folder, and scripted answers for the panels' questions.
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/file_status.h"
#include "platform/tui/core/commands.h"
#include "src/engine/result_arrays.h"
#include "src/panels/panel_prompts.h"
#include "tests/unit/support/temp_folder.h"
#include "tests/unit/support/text_copy.h"

namespace panels_test {

class TempFolder : public test_support::TempFolder {
  public:
    TempFolder() : test_support::TempFolder("gx-panels") {}
};

using test_support::copyText;

// An item for the file at `path` as a search would have recorded it (the path need not exist).
inline void fillItem(ResultItem& item, const std::string& path) {
    item = ResultItem{};
    item.path = copyText(path);
    DosFileStatus status;
    if (getFileStatus(path.c_str(), status)) {
        item.size = static_cast<std::uint32_t>(status.size);
        item.dateTime = (std::uint32_t{status.date} << 16) | status.time;
        item.identity = {status.device, status.inode, status.modified, status.size};
    }
}

// Puts the given pairs into the result arrays (left path, right path).
inline void setPairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    releaseResults();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        fillItem(leftItems[i], pairs[i].first);
        fillItem(rightItems[i], pairs[i].second);
    }
    pairCount = static_cast<std::uint16_t>(pairs.size());
}

inline const char* fileName(const ResultItem& item) {
    const char* slash = std::strrchr(item.path.get(), '/');
    return slash != nullptr ? slash + 1 : item.path.get();
}

inline bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Answers from a script, in order; records every question.
class ScriptedPrompts : public TPanelPrompts {
  public:
    struct Asked {
        ushort options;
        std::string text;
    };
    struct Typed {
        std::string text;
        ushort result;
    };

    std::deque<ushort> answers;  // for message boxes; an empty script answers cmOK
    std::deque<Typed> typing;    // for input boxes; an empty script cancels
    std::vector<Asked> asked;
    std::vector<std::string> titles;  // of the input boxes, with what they showed
    std::vector<std::string> shown;

    ushort message(ushort options, const std::string& text) override {
        asked.push_back({options, text});
        if (answers.empty()) {
            return cmOK;
        }
        ushort answer = answers.front();
        answers.pop_front();
        return answer;
    }
    ushort input(const char* title, const char* label, char* data, int limit) override {
        titles.push_back(std::string(title) + "|" + label);
        shown.emplace_back(data);
        if (typing.empty()) {
            return cmCancel;
        }
        Typed next = typing.front();
        typing.pop_front();
        std::strncpy(data, next.text.c_str(), static_cast<std::size_t>(limit - 1));
        data[limit - 1] = '\0';
        return next.result;
    }
};

}  // namespace panels_test
