#pragma once
// PC keyboard codes: scan code in the high byte, character in the low byte.
#include "platform/tui/core/types.h"

constexpr ushort kbNoKey = 0x0000;
constexpr ushort kbEsc = 0x011B, kbEnter = 0x1C0D, kbTab = 0x0F09, kbShiftTab = 0x0F00;
constexpr ushort kbBack = 0x0E08, kbIns = 0x5200, kbDel = 0x5300;
constexpr ushort kbHome = 0x4700, kbEnd = 0x4F00, kbUp = 0x4800, kbDown = 0x5000;
constexpr ushort kbLeft = 0x4B00, kbRight = 0x4D00, kbPgUp = 0x4900, kbPgDn = 0x5100;
constexpr ushort kbCtrlLeft = 0x7300, kbCtrlRight = 0x7400, kbCtrlHome = 0x7700;
constexpr ushort kbCtrlEnd = 0x7500, kbCtrlPgUp = 0x8400, kbCtrlPgDn = 0x7600;
constexpr ushort kbCtrlIns = 0x9200, kbCtrlDel = 0x9300, kbShiftIns = 0x5230, kbShiftDel = 0x532E;
constexpr ushort kbCtrlEnter = 0x1C0A, kbCtrlBack = 0x0E7F;

constexpr ushort kbF1 = 0x3B00, kbF2 = 0x3C00, kbF3 = 0x3D00, kbF4 = 0x3E00, kbF5 = 0x3F00;
constexpr ushort kbF6 = 0x4000, kbF7 = 0x4100, kbF8 = 0x4200, kbF9 = 0x4300, kbF10 = 0x4400;
constexpr ushort kbShiftF1 = 0x5400;                    // .. Shift-F10 0x5D00
constexpr ushort kbCtrlF1 = 0x5E00, kbCtrlF5 = 0x6200;  // .. Ctrl-F10 0x6700
constexpr ushort kbAltF1 = 0x6800, kbAltF3 = 0x6A00;    // .. Alt-F10 0x7100

constexpr ushort kbAlt1 = 0x7800;  // .. Alt-9 0x8000, Alt-0 0x8100
constexpr ushort kbAltQ = 0x1000, kbAltW = 0x1100, kbAltE = 0x1200, kbAltR = 0x1300;
constexpr ushort kbAltT = 0x1400, kbAltY = 0x1500, kbAltU = 0x1600, kbAltI = 0x1700;
constexpr ushort kbAltO = 0x1800, kbAltP = 0x1900, kbAltA = 0x1E00, kbAltS = 0x1F00;
constexpr ushort kbAltD = 0x2000, kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300;
constexpr ushort kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600, kbAltZ = 0x2C00;
constexpr ushort kbAltX = 0x2D00, kbAltC = 0x2E00, kbAltV = 0x2F00, kbAltB = 0x3000;
constexpr ushort kbAltN = 0x3100, kbAltM = 0x3200, kbAltSpace = 0x0200;

// Ctrl-letters carry the letter's scan code and the control character.
constexpr ushort kbCtrlA = 0x1E01, kbCtrlC = 0x2E03, kbCtrlD = 0x2004, kbCtrlE = 0x1205;
constexpr ushort kbCtrlF = 0x2106, kbCtrlG = 0x2207, kbCtrlH = 0x2308, kbCtrlK = 0x250B;
constexpr ushort kbCtrlR = 0x1312, kbCtrlS = 0x1F13, kbCtrlV = 0x2F16, kbCtrlX = 0x2D18;
constexpr ushort kbCtrlY = 0x1519, kbCtrlZ = 0x2C1A;

// Shift states in controlKeyState.
constexpr ushort kbRightShift = 0x0001, kbLeftShift = 0x0002, kbShift = 0x0003;
constexpr ushort kbCtrlShift = 0x0004, kbAltShift = 0x0008;

// The scan code of a letter A-Z, used for Alt- and Ctrl-letters.
ushort scanCodeOfLetter(char letter);
// The Alt code of a letter or digit (Alt-D 0x2000, Alt-1 0x7800), 0 for other characters.
ushort getAltCode(char c);
// The letter or digit of an Alt code, 0 if the code is none.
char getAltChar(ushort keyCode);
// Ctrl-key equivalents of the cursor keys (Ctrl-S Left, Ctrl-D Right, Ctrl-E Up, Ctrl-X Down,
// Ctrl-R PgUp, Ctrl-C PgDn, Ctrl-A Home, Ctrl-F End, Ctrl-G Del, Ctrl-V Ins, Ctrl-H Back).
ushort ctrlToArrow(ushort keyCode);
