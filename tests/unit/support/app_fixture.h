/*
 * Resets the program's global state before a test and drives the application through a scripted
 * driver. A test calls start() to build the application, queues text, keys and screen checks, then
 * calls run(), whose loop works through them. start() has to come before run(), because app is
 * empty until then.
 */
#pragma once
// The whole program on the memory driver, in a temp folder that is also the current directory.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/tui/screen/memory_driver.h"
#include "src/app/compare_app.h"
#include "src/app/globals.h"
#include "src/app/program_paths.h"
#include "src/engine/result_arrays.h"
#include "src/framework/framework_texts.h"
#include "src/options/search_options.h"
#include "tests/unit/support/temp_folder.h"

namespace app_test {

class AppFixture : public ::testing::Test {
  public:
    void SetUp() override {
        root = folder.root();
        // Saved before the change, so that TearDown can go back.
        savedDirectory = std::filesystem::current_path();
        std::filesystem::current_path(root);

        programPath = root + "/gemelox";
        std::ofstream(programPath, std::ios::binary) << std::string(64, 'P');  // a program image
        helpPath = helpPathFor(programPath);
        programName = fileNamePart(programPath.c_str());
        searchOptions = SearchOptions{};
        searchOptions.maxDate = todayDosDate();
        leftRoot.clear();
        rightRoot.clear();
        releaseResults();
        leftPanelActive = 1;
        activeViewer = nullptr;
        commandBusy = 1;
        currentFilePath = nullptr;
        TView::resetCommands();
        installGermanTexts();
    }

    void TearDown() override {
        // The application goes first, while the driver, the results and the folder still exist.
        app.reset();
        releaseResults();
        // Leaves the folder before its destructor, which runs after TearDown, deletes it.
        std::filesystem::current_path(savedDirectory);
    }

    // Builds the application with its panels, as start-up does.
    TCompareApp& start() {
        app = std::make_unique<TCompareApp>(driver, driver);
        app->buildPanels();
        return *app;
    }
    void run() { app->run(); }

    std::string file(const std::string& relative, const std::string& contents) {
        return folder.file(relative, contents);
    }
    bool screenHas(const std::string& text) const {
        return driver.screenText().find(text) != std::string::npos;
    }
    // Looks at the screen when the loop reaches this point of the script.
    void expectOnScreen(const std::string& text) {
        // The step runs later, so it captures its own copy of the text.
        driver.pushStep([this, text] {
            EXPECT_TRUE(screenHas(text)) << "missing: " << text << "\n" << driver.screenText();
        });
    }
    // Only queues steps: a check for the dialog, the directory as typed text, then Enter. Call it
    // before the loop reaches that dialog.
    void choose(const std::string& directory) {
        expectOnScreen("Verzeichniswahl");
        driver.pushText(directory.c_str());
        driver.pushKey(kbEnter);
    }

    test_support::TempFolder folder{"gx-app"};
    std::string root;
    std::filesystem::path savedDirectory;
    // Declared before app, which is built on it, so that it is destroyed after app.
    TMemoryDriver driver{80, 25};
    std::unique_ptr<TCompareApp> app;
};

}  // namespace app_test
