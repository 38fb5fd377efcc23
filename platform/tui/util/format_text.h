#pragma once
// printf-style formatting into a string of whatever length the text needs.
#include <cstdarg>
#include <string>

std::string formatText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string vformatText(const char* fmt, va_list args) __attribute__((format(printf, 1, 0)));
