#pragma once
// Real trees in a temp folder that is also the current directory (the swap file lands there),
// and scripted answers for what the engine asks.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tui/core/commands.h"
#include "src/engine/engine_prompts.h"
#include "src/engine/result_arrays.h"
#include "src/engine/swap_file.h"
#include "tests/unit/support/temp_folder.h"

namespace engine_test {

struct OutOfMemory {};

class ScriptedEnginePrompts : public TEnginePrompts {
  public:
    struct Asked {
        ushort options;
        std::string text;
    };
    // Answers in turn; cmOK when the script has run out. `before` runs before an answer.
    std::deque<ushort> answers;
    std::function<void()> before;
    std::vector<Asked> asked;

    ushort message(ushort options, const std::string& text) override {
        asked.push_back({options, text});
        if (before) {
            before();
        }
        if (answers.empty()) {
            return cmOK;
        }
        ushort answer = answers.front();
        answers.pop_front();
        return answer;
    }
    [[noreturn]] void outOfMemory() override { throw OutOfMemory{}; }
};

// A temp folder, made the current directory for the fixture's life; the files of a test go into
// its subfolder "tree", so that the swap file is not part of the tree.
class TempTree {
  public:
    TempTree() : folder_("gx-engine"), base_(folder_.root()), root_(base_ + "/tree") {
        std::filesystem::create_directory(root_);
        saved_ = std::filesystem::current_path();
        std::filesystem::current_path(base_);
    }
    ~TempTree() {
        std::error_code ignored;
        std::filesystem::current_path(saved_, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; }
    // The current directory, which holds the tree.
    const std::string& base() const { return base_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }
    // The swap file, in the current directory beside the tree.
    std::string swapPath() const { return base_ + "/" + swapFileName; }

    std::string file(const std::string& relative, const std::string& contents) const {
        return test_support::writeFile(path(relative), contents);
    }
    void dir(const std::string& relative) const {
        std::filesystem::create_directories(path(relative));
    }
    // Sets the modification time to a local date and time.
    void touch(const std::string& relative, int year, int month, int day, int hour = 12,
               int minute = 0, int second = 0) const {
        EXPECT_TRUE(
            test_support::setLocalTime(path(relative), year, month, day, hour, minute, second));
    }
    // The swap file's lines behind the empty first one, decoded.
    std::vector<std::string> swapLines() const {
        std::ifstream in(swapPath(), std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> lines;
        std::size_t at = 0;
        while (at < all.size()) {
            std::size_t end = all.find("\r\n", at);
            if (end == std::string::npos) {
                break;
            }
            lines.push_back(decodeSwapLine(std::string_view(all).substr(at, end - at)));
            at = end + 2;
        }
        if (!lines.empty() && lines.front().empty()) {
            lines.erase(lines.begin());
        }
        return lines;
    }
    // The pairs of the result arrays, paths relative to the root.
    std::vector<std::pair<std::string, std::string>> pairs() const {
        std::vector<std::pair<std::string, std::string>> result;
        for (int i = 0; i < pairCount; ++i) {
            result.emplace_back(relative(leftItems[i].path.get()),
                                relative(rightItems[i].path.get()));
        }
        return result;
    }
    std::string relative(const char* full) const {
        std::string text = full != nullptr ? full : "";
        return text.rfind(root_ + "/", 0) == 0 ? text.substr(root_.size() + 1) : text;
    }

  private:
    test_support::TempFolder folder_;  // removed last, after the current directory is restored
    std::string base_;
    std::string root_;
    std::filesystem::path saved_;
};

}  // namespace engine_test
