/*
 * Gives the shared state its starting values; commandBusy begins at 1, and
 * TCompareApp::handleEvent resets it.
 */
#include "src/app/globals.h"

std::string programPath;
std::string helpPath;
const char* programName = nullptr;
std::string leftRoot;
std::string rightRoot;
short leftPanelActive = 1;
TResultViewer* activeViewer = nullptr;
short commandBusy = 1;
const char* currentFilePath = nullptr;
