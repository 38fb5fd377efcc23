/*
 * Supplies the German wording for the framework's standard dialogs and connects device failures to
 * its critical-error handler. One constant table serves both functions, so what germanTexts
 * returns is what installGermanTexts installs.
 */
#include "src/framework/framework_texts.h"

#include "platform/dos/critical_error_hook.h"
#include "platform/tui/dialogs/critical_error.h"

namespace {

// The strings fill the members by position, so their order must match TStandardTexts. A pair of
// tildes encloses the highlighted shortcut, and %c is where the drive letter goes.
const TStandardTexts german = {
    {"Warnung", "Fehler", "Information", "Meldung"},
    "~J~a",
    "~N~ein",
    "O~K~",
    " Abbr.",
    "Verzeichniswahl",
    "Verz.-~N~ame:",
    "Verz.-~B~aum:",
    "O~K~",
    "~W~echseln",
    "~Z~urück",
    "~H~ilfe",
    "Drives",
    "Ungültiges Verzeichnis",
    {"Schwerer Disketten-Fehler in Laufwerk %c", "Diskette in Laufwerk %c schreibgeschützt",
     "Diskette in Laufwerk %c nicht bereit", "Datenfehler auf Laufwerk %c",
     "Suchfehler auf Laufwerk %c", "Unbekanntes Medium in Laufwerk %c",
     "Sektor auf Laufwerk %c nicht gefunden", "Kein Papier",
     "Fehler beim Schreiben auf Laufwerk %c", "Fehler beim Lesen auf Laufwerk %c",
     "Hardware-Fehler auf Laufwerk %c", "Fehlerhafte FAT gefunden", "Unzulässige Geräteanforderung",
     "Legen Sie Diskette ins Laufwerk %c ein"},
    "~Enter~ Wiederholen  ~Esc~ Abbruch",
};

}  // namespace

const TStandardTexts& germanTexts() {
    return german;
}

void installGermanTexts() {
    setStandardTexts(german);
    // The DOS layer's device failures reach the framework's handler, which speaks German now.
    setCriticalErrorHook(&criticalError);
}
