#pragma once
// A text copied into its own buffer, as the result items hold their paths.
#include <cstring>
#include <memory>
#include <string_view>

namespace test_support {

inline std::unique_ptr<char[]> copyText(std::string_view text) {
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

}  // namespace test_support
