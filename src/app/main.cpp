/*
 * Starts the program, runs its event loop and removes the swap file at the end. The program path
 * comes first because the help path, the program name and the stored options are all found through
 * it. A missing program name or a terminal that cannot be opened ends with 255.
 */
#include <cstdio>
#include <exception>
#include <new>

#include "platform/dos/program_file.h"
#include "platform/tui/screen/terminal_driver.h"
#include "src/app/compare_app.h"
#include "src/app/globals.h"
#include "src/app/program_paths.h"
#include "src/engine/swap_file.h"
#include "src/framework/framework_texts.h"
#include "src/options/options_trailer.h"
#include "src/options/search_options.h"

int main(int argc, char** argv) {
    std::fputs("Bitte warten.\n", stdout);
    std::fflush(stdout);
    if (argc == 0 || argv[0] == nullptr)
        return 255;

    programPath = programFilePath(argv[0]);
    helpPath = helpPathFor(programPath);
    // Points into programPath, which must not change from here on.
    programName = fileNamePart(programPath.c_str());
    loadStartupOptions(programPath, searchOptions);
    // From here on a failed new ends the program with a message instead of throwing.
    std::set_new_handler(fatalNoMemory);
    installGermanTexts();

    {
        // Declared before the application so that it is destroyed after it; the application uses
        // the driver until its own end.
        std::unique_ptr<TTerminalDriver> terminal;
        try {
            terminal = std::make_unique<TTerminalDriver>();
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "%s\n", failure.what());
            return 255;
        }
        TCompareApp app(*terminal, *terminal);
        app.buildPanels();
        app.run();
        std::remove(swapFileName);
    }
    return 0;
}
