#include "platform/dos/dos_date.h"

std::uint16_t packDosDate(int year, int month, int day) {
    // For 15 March 2024: 44 << 9 is 0x5800, 3 << 5 is 0x60 and the day is 0x0F, together 0x586F.
    return static_cast<std::uint16_t>(((year - 1980) & 0x7F) << 9 | (month & 0x0F) << 5 |
                                      (day & 0x1F));
}

std::uint16_t packDosTime(int hour, int minute, int second) {
    // Seconds are kept in steps of two, so 59 is stored as 29 and reads back as 58.
    return static_cast<std::uint16_t>((hour & 0x1F) << 11 | (minute & 0x3F) << 5 |
                                      ((second / 2) & 0x1F));
}

void toDosDateTime(std::time_t moment, std::uint16_t& date, std::uint16_t& time) {
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr || local.tm_year < 80) {
        date = packDosDate(1980, 1, 1);
        time = 0;
        return;
    }
    // tm_year counts from 1900, so 207 is 2107.
    if (local.tm_year > 207) {
        date = packDosDate(2107, 12, 31);
        time = packDosTime(23, 59, 58);
        return;
    }
    date = packDosDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    time = packDosTime(local.tm_hour, local.tm_min, local.tm_sec);
}

std::tm fromDosDateTime(std::uint16_t date, std::uint16_t time) {
    std::tm t{};
    t.tm_year = (date >> 9) + 80;
    t.tm_mon = ((date >> 5) & 0x0F) - 1;
    t.tm_mday = date & 0x1F;
    t.tm_hour = time >> 11;
    t.tm_min = (time >> 5) & 0x3F;
    t.tm_sec = (time & 0x1F) * 2;
    // A negative value lets mktime work out whether summer time applies.
    t.tm_isdst = -1;
    return t;
}

std::uint16_t systemDosDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return packDosDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
