// Kept apart from the scan itself, so that a program without dialogs (the benchmark) can run
// the engine with prompts of its own and link no message box.
#include "src/engine/scan_trees.h"

std::int32_t scanTrees(const char* firstRoot, const char* secondRoot) {
    return scanTrees(firstRoot, secondRoot, frameworkEnginePrompts());
}
