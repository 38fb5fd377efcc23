#pragma once
// The small box that shows what a running search does. Without a desktop it does nothing.
#include "platform/tui/core/geometry.h"

TRect centerOnDesktop(TRect r);
void openProgressBox(const TRect& r, const char* title);
void closeProgressBox();
void showProgressText(const char* text);
void showProgressBar(int column, int row, const char* bar);
