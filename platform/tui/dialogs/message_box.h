#pragma once
// Message boxes: a kind in the low two bits, one button per button flag.
#include "platform/tui/core/geometry.h"
#include "platform/tui/core/types.h"

constexpr ushort mfWarning = 0x0000, mfError = 0x0001, mfInformation = 0x0002;
constexpr ushort mfConfirmation = 0x0003;
constexpr ushort mfYesButton = 0x0100, mfNoButton = 0x0200, mfOKButton = 0x0400;
constexpr ushort mfCancelButton = 0x0800;
constexpr ushort mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr ushort mfOKCancel = mfOKButton | mfCancelButton;

// Both argument orders of the classic framework; the format is printf's.
ushort messageBox(const char* msg, ushort aOptions);
ushort messageBox(ushort aOptions, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
ushort messageBoxRect(const TRect& r, const char* msg, ushort aOptions);

// Edits `data` (a buffer of `limit` bytes, terminator included) in place; cmOK or cmCancel.
ushort inputBox(const char* title, const char* label, char* data, int limit);
