#pragma once
// DOS packed date and time words.
#include <cstdint>
#include <ctime>

// Date: bits 15-9 year - 1980, 8-5 month, 4-0 day. Time: 15-11 hour, 10-5 minute, 4-0 sec / 2.
std::uint16_t packDosDate(int year, int month, int day);
std::uint16_t packDosTime(int hour, int minute, int second);
// A moment in local time; before 1.1.1980 gives 1.1.1980 00:00:00, after 2107 its last day.
void toDosDateTime(std::time_t moment, std::uint16_t& date, std::uint16_t& time);
// Back to local broken-down time (for display).
std::tm fromDosDateTime(std::uint16_t date, std::uint16_t time);
// Today's local date as a DOS date word.
std::uint16_t systemDosDate();
