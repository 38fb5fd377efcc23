#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "src/panels/footer_text.h"
#include "support/panel_fixtures.h"

using panels_test::TempFolder;

namespace {

// Sets the file's modification time to a moment of local time.
void setLocalTime(const std::string& path, int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_isdst = -1;
    timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

TEST(FooterText, Table) {
    TempFolder dir;
    std::string readme = dir.file("d/readme.txt", std::string(1234, 'x'));
    setLocalTime(readme, 1994, 3, 5, 14, 7);
    std::string old = dir.file("d.x/Alt", "");
    setLocalTime(old, 1975, 6, 1, 12, 0);
    std::string longName = dir.file("ein_sehr_langer_dateiname.txt", "12");
    setLocalTime(longName, 2024, 12, 31, 23, 59);
    std::string umlaut = dir.file("ärger_und_ödnis_überall.txt", "");
    setLocalTime(umlaut, 2001, 1, 2, 3, 4);

    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {formatMarkedTotals(512, 1), "       512 Bytes in 1 Datei"},
        {formatMarkedTotals(1024, 2), "      1024 Bytes in 2 Dateien"},
        {formatMarkedTotals(4294967295u, 65535), "4294967295 Bytes in 65535 Dateien"},
        {formatFileInfo(readme.c_str(), 38), "readme.txt        1234  05.03.94 14:07"},
        {formatFileInfo(old.c_str()), "Alt                  0  01.01.80 00:00"},
        {formatFileInfo(longName.c_str()),
         "ein_sehr_langer_dateiname.txt         2  31.12.24 23:59"},
        {formatFileInfo(longName.c_str(), 38), "ein_sehr_la\u2026         2  31.12.24 23:59"},
        {formatFileInfo(umlaut.c_str(), 38), "ärger_und_ö\u2026         0  02.01.01 03:04"},
        {formatFileInfo((dir.root() + "/d/weg.txt").c_str(), 38), "weg.txt nicht gefunden"},
        {formatFileInfo(nullptr), " nicht gefunden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
    EXPECT_EQ(formatFileInfo(readme.c_str()).size(), 38u);
}

}  // namespace
