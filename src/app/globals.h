#pragma once
// State the shell owns, one instance each.
#include <string>

#include "platform/tui/core/types.h"

class TResultViewer;

extern std::string programPath;      // full path of the program file
extern std::string helpPath;         // the help file beside it
extern const char* programName;      // points into programPath: the file name
extern std::string leftRoot;         // root directory of the left panel, also its title
extern std::string rightRoot;        // root directory of the right panel
extern short leftPanelActive;        // 1 while the left panel is the selected one
extern TResultViewer* activeViewer;  // list view of the selected panel
extern short commandBusy;            // 1 while the application runs one of its own commands
extern const char* currentFilePath;  // current pair's path in the active panel, or null

// Ends the program with an error box and exit code 255.
[[noreturn]] void fatalNoMemory();
// Today's date as a DOS date word.
ushort todayDosDate();
