#pragma once
// Events: mouse, keyboard, commands and broadcasts.
#include "platform/tui/core/geometry.h"
#include "platform/tui/core/types.h"

constexpr ushort evNothing = 0x0000;
constexpr ushort evMouseDown = 0x0001, evMouseUp = 0x0002, evMouseMove = 0x0004;
constexpr ushort evMouseAuto = 0x0008, evMouseWheel = 0x0020, evKeyDown = 0x0010;
constexpr ushort evCommand = 0x0100, evBroadcast = 0x0200;
constexpr ushort evMouse = 0x002F, evKeyboard = 0x0010, evMessage = 0xFF00;

// Mouse buttons and flags.
constexpr uchar mbLeftButton = 0x01, mbRightButton = 0x02;
constexpr ushort meMouseMoved = 0x01, meDoubleClick = 0x02;
// Wheel directions in MouseEventType::wheel.
constexpr ushort mwUp = 0x01, mwDown = 0x02;

struct MouseEventType {
    TPoint where;  // screen coordinates
    ushort eventFlags = 0;
    ushort controlKeyState = 0;
    uchar buttons = 0;
    ushort wheel = 0;
};

struct KeyDownEvent {
    ushort keyCode = 0;  // DOS code: scan code high, character low (CP437 for non-ASCII)
    ushort controlKeyState = 0;
    char32_t unicode = 0;  // the typed character, 0 for keys without one

    uchar charCode() const { return static_cast<uchar>(keyCode & 0xFF); }
    uchar scanCode() const { return static_cast<uchar>(keyCode >> 8); }
};

struct MessageEvent {
    ushort command = 0;
    void* infoPtr = nullptr;
};

struct TEvent {
    ushort what = evNothing;
    MouseEventType mouse;
    KeyDownEvent keyDown;
    MessageEvent message;
};
