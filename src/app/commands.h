/*
 * Ties menu items to the code that carries them out; in Turbo Vision only commands up to 255 can
 * be disabled, as the file and sort commands are.
 */
#pragma once
// The program's own command numbers.
#include "platform/tui/core/types.h"

constexpr ushort cmViewFile = 201, cmFileInfo = 202, cmMarkFiles = 203, cmUnmarkFiles = 204;
constexpr ushort cmDeleteMarked = 205, cmDosShell = 206, cmPathLength = 207;
constexpr ushort cmSortByDirectory = 211, cmSortBySize = 212, cmSortByDate = 213;
constexpr ushort cmSortByExtension = 214;
constexpr ushort cmSearchOptions = 220, cmSaveOptions = 221;
constexpr ushort cmHelpContents = 1001, cmAbout = 1002, cmSearch = 1005;
