// Runs the engine as the search command does, without a screen:
//   gemelox-bench [--mode 0|1|2] FIRST [SECOND]
// prints "files=N pairs=P seconds=S" (files examined, pairs found, scan plus detection);
// with --list also each pair, left and right path, on a line of its own.
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/dos/dos_date.h"
#include "platform/tui/core/commands.h"
#include "src/app/globals.h"
#include "src/engine/engine_prompts.h"
#include "src/engine/result_arrays.h"
#include "src/engine/scan_trees.h"
#include "src/engine/swap_file.h"
#include "src/options/search_options.h"

namespace {

class TConsolePrompts : public TEnginePrompts {
  public:
    ushort message(ushort, const std::string& text) override {
        std::string shown;
        for (char c : text) {
            if (c != '\x03') {
                shown += c == '\n' ? ' ' : c;
            }
        }
        std::fprintf(stderr, "gemelox-bench: %s\n", shown.c_str());
        return cmCancel;
    }
    [[noreturn]] void outOfMemory() override {
        std::fprintf(stderr, "gemelox-bench: Zuwenig Speicher vorhanden\n");
        std::exit(255);
    }
};

int usage() {
    std::fprintf(stderr, "Aufruf: gemelox-bench [--mode 0|1|2] [--list] ERSTES [ZWEITES]\n");
    return 2;
}

// The root as the current-directory query would give it: absolute, no trailing '/'.
bool resolveRoot(const char* given, std::string& root) {
    char resolved[PATH_MAX];
    if (realpath(given, resolved) == nullptr || !std::filesystem::is_directory(resolved)) {
        std::fprintf(stderr, "gemelox-bench: kein Verzeichnis: %s\n", given);
        return false;
    }
    root = resolved;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int mode = 0;
    bool list = false;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; ++arg) {
        if (std::strcmp(argv[arg], "--list") == 0) {
            list = true;
        } else if (std::strcmp(argv[arg], "--mode") == 0 && arg + 1 < argc &&
                   std::strlen(argv[arg + 1]) == 1 && argv[arg + 1][0] >= '0' &&
                   argv[arg + 1][0] <= '2') {
            mode = argv[++arg][0] - '0';
        } else {
            return usage();
        }
    }
    int roots = argc - arg;
    if (roots < 1 || roots > 2) {
        return usage();
    }
    std::string first, second;
    if (!resolveRoot(argv[arg], first) || (roots == 2 && !resolveRoot(argv[arg + 1], second))) {
        return 2;
    }

    // The options of a first start.
    searchOptions = SearchOptions{};
    searchOptions.compareMode = static_cast<std::uint16_t>(mode);
    searchOptions.minDate = 0x0022;
    searchOptions.maxDate = systemDosDate();
    leftPanelActive = 1;

    // The swap file lands in the current directory: use a folder of our own for it.
    std::string workDir = (std::filesystem::temp_directory_path() / "gemelox-bench.XXXXXX");
    if (mkdtemp(workDir.data()) == nullptr || chdir(workDir.c_str()) != 0) {
        std::fprintf(stderr, "gemelox-bench: kein Arbeitsverzeichnis\n");
        return 1;
    }

    TConsolePrompts prompts;
    auto start = std::chrono::steady_clock::now();
    std::int32_t result = scanTrees(first.c_str(), roots == 2 ? second.c_str() : nullptr, prompts);
    std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;

    SwapFile::remove();
    if (chdir("/") != 0 || rmdir(workDir.c_str()) != 0) {
        std::fprintf(stderr, "gemelox-bench: %s bleibt liegen\n", workDir.c_str());
    }
    if (result == 0) {
        return 1;
    }
    if (list) {
        for (int i = 0; i < pairCount; ++i) {
            std::printf("%s\t%s\n", leftItems[i].path.get(), rightItems[i].path.get());
        }
    }
    std::printf("files=%u pairs=%u seconds=%.3f\n", static_cast<unsigned>(scannedCount),
                static_cast<unsigned>(pairCount), seconds.count());
    releaseResults();
    return 0;
}
