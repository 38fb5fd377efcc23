#pragma once
// An application on an 80 x 25 memory screen, for tests of the dialogs and controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/tui/core/application.h"
#include "platform/tui/core/utf8.h"
#include "platform/tui/screen/memory_driver.h"
#include "platform/tui/views/desk_top.h"
#include "src/framework/framework_texts.h"
#include "tests/unit/support/memory_app.h"

class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        installGermanTexts();
        app = std::make_unique<TMemoryApp>(driver);
    }
    void TearDown() override { app.reset(); }

    // The screen row that holds `text`, or -1.
    int rowOf(const std::string& text) const {
        for (int y = 0; y < 25; ++y)
            if (driver.rowText(y).find(text) != std::string::npos)
                return y;
        return -1;
    }
    // The screen column (in cells) where `text` begins on row y, or -1.
    int columnOf(int y, const std::string& text) const {
        std::string row = driver.rowText(y);
        std::size_t at = row.find(text);
        if (at == std::string::npos)
            return -1;
        return strWidth(std::string_view(row).substr(0, at));
    }

    TMemoryDriver driver{80, 25, true};
    std::unique_ptr<TMemoryApp> app;
};
