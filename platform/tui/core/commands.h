#pragma once
// The framework's standard commands and the event classes.
#include "platform/tui/core/types.h"

constexpr ushort cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4, cmZoom = 5;
constexpr ushort cmResize = 6, cmNext = 7, cmPrev = 8, cmHelp = 9;
constexpr ushort cmOK = 10, cmCancel = 11, cmYes = 12, cmNo = 13, cmDefault = 14;
// Broadcasts.
constexpr ushort cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52;
constexpr ushort cmScrollBarChanged = 53, cmScrollBarClicked = 54, cmSelectWindowNum = 55;
constexpr ushort cmListItemSelected = 56, cmRecordHistory = 60;
// The terminal changed its size; the program takes the new one.
constexpr ushort cmScreenChanged = 61;
// Change-directory dialog.
constexpr ushort cmChangeDir = 62, cmRevert = 63, cmDirSelection = 64;
