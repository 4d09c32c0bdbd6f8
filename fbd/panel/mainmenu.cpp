// The relay's main menu on the emulated LCD: the list of entries (a shorter
// one while the relay runs), the words of every entry in the ten LCD
// languages, and the word writers the menu pages share.
#include "fbd/panel/frontpanel.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Words of the list and the pages, by language 1 to 10, in the LCD word
// notation of PutLcdWord.
enum MenuWordId {
    W_DUD, W_PARAMETER, W_RUN, W_STOP, W_DATA_REGISTER, W_CLEAR_PROG, W_WRITE, W_READ, W_SET,
    W_RTC_SET, W_ANALOG_SET, W_PASSWORD, W_LANGUAGE, W_INITIAL, W_LADDER, W_YES, W_NO, W_COUNT
};

const char* const kMenuWords[W_COUNT][10] = {
    {"DUD", "DUD", "DUD", "DUD", "DUD", "DUD", "{19}{20}{84}{21}{18}", "FDB", "DUD", "DUD"},
    {"PARAMETER", "PARAM[475]TRE", "PAR[470]METRO", "PARAMETRO", "PARAMETER", "PAR[473]METRO", "{79}{80}",
     "PARAMETR", "[1447][1431][1448][1431][1444][1436][1450][1448]R", "PARAMETRE"},
    {"RUN", "RUN", "RUN", "RUN", "RUN", "RUN", "{22}{23}", "RUN", "[1447][1451][1449][1442]", "RUN"},
    {"STOP", "STOP", "STOP", "STOP", "STOP", "STOP", "{24}{25}", "STOP", "[1449][1450][1446][1447]", "STOP"},
    {"DATA REGISTER", "DATA REGISTER", "DATA REGISTER", "DATA REGISTER", "DATA REGISTER", "DATA REGISTER",
     "DR{91}{75}{77}", "DATA REGISTER", "[1435][1431][1445][1445][1459][1436] [1448][1436][1434][1440][1449].",
     "VERI REGISTER"},
    {"CLEAR PROG.", "EFFAC.PROG.", "BORR.PROG.", "CANC.PROG.", "L[397]ESC.PROG.", "LIMPAR PROG",
     "{26}{27}{28}{29}", "WYCZY[420][415] PROG.",
     "[1451][1435][1431][1443][1440][1450][1458] [1447][1448][1446][1434][1448]", "PROG TEM[1480]ZLE"},
    {"WRITE", "[391]CRIRE", "ESCRIBIR", "SCRIVERE", "SCHREIBEN", "ESCREVER", "{81}{31}{32}{33}{34}", "PISZ",
     "[1439][1431][1447][1440][1449][1431][1450][1458]", "YAZ"},
    {"READ", "LIRE", "LEER", "LEGGERE", "LESEN", "LER", "{30}{78}{32}{33}{34}", "WCZYTAJ",
     "[1449][1455][1440][1450][1431][1450][1458]", "OKU"},
    {"SET", "ENSEMBLE", "FIJE", "SET", "SATZ", "CONFIG.", "{82}{83}{35}{55}", "USTAW",
     "[1445][1431][1449][1450][1448][1446][1441][1442][1440]", "AYARLA"},
    {"RTC SET", "RTC ENS.", "RTC FIJE", "RTC SET", "RTC SAT.", "CONFIG.RTC", "{37}{59}{35}{55}", "USTAW RTC",
     "[1445][1431][1449][1450][1448][1446][1441][1442][1431] RTC", "RTC AYARLA"},
    {"ANALOG SET", "ANALOG ENS.", "AN[470]LOG FIJE", "ANALOG SET", "ANALOG SAT.", "CONF.AN[470]LOG",
     "{71}{72}{73}{35}{55}", "USTAW ANALOG",
     "[1431][1445][1431][1447].[1445][1431][1449][1450][1448]-[1442][1440]", "ANALOGU SET"},
    {"PASSWORD", "MOT PASSE", "CONTRASE[392]A", "PASSWORD", "KENNWORT", "SENHA", "{39}{40}{35}{55}", "HAS[417]O",
     "[1447][1431][1448][1446][1443][1458]", "[1491][1480]FRE"},
    {"LANGUAGE", "LANGUE", "IDIOMA", "LINGUA", "SPRACHE", "IDIOMA", "{41}{42}{43}{44}", "J[416]ZYK",
     "[1463][1439][1459][1442]", "D[1480]L"},
    {"INITIAL", "INITIALE", "INICIAL", "INIZIALE", "INITIALE", "EDICAO", "{28}{29}{43}{35}{55}", "INICJUJ",
     "[1433][1459][1432][1446][1448]", "BA[1491]LANGI[1472]"},
    {"LADDER", "[391]CHELLE", "ESCALA", "LADDER", "LEITER", "LADDER", "{16}{17}{18}", "DIAGRAM", "LADDER", "LADDER"},
    {"YES", "OUI", "SI", "SI", "JA", "SIM", "{51}", "TAK", "[1435][1431]", "EVET"},
    {"NO", "NON", "NO", "NO", "NEIN", "N[471]O", "{52}", "NIE", "[1445][1436][1450]", "HAYIR"},
};

} // namespace

int CFrontPanel::PutLcdWord(int cell, const char* word, int lastCell)
{
    lastCell = std::min(lastCell, int(LCD_BUFFER) - 1);
    for (const char* p = word; p && *p && cell >= 0 && cell <= lastCell; ) {
        if (*p == '[' || *p == '{') {
            const bool font = *p == '{';
            char* end = nullptr;
            const long n = std::strtol(p + 1, &end, 10);
            if (font) {
                // A two-cell glyph that does not fit whole is left out.
                if (cell + 1 > lastCell)
                    break;
                LcdCells[cell++] = LCD_GLYPH_FONT16;
                LcdCells[cell++] = int(n);
            } else {
                LcdCells[cell++] = int(n);
            }
            p = (end && *end) ? end + 1 : end;
        } else {
            LcdCells[cell++] = static_cast<unsigned char>(*p) + 247;
            ++p;
        }
    }
    return cell;
}

void CFrontPanel::PutMenuWord(int row, int column, int word)
{
    // A word ends with its row: column 15 is the last it may use.
    PutLcdWord(16 * row + column, MenuWord(word), 16 * row + 15);
}

const char* CFrontPanel::MenuWord(int word) const
{
    // The language is always 1 to 10; anything else shows the English words.
    const int lang = (LcdLanguage >= 1 && LcdLanguage <= 10) ? LcdLanguage : 1;
    return (word >= 0 && word < W_COUNT) ? kMenuWords[word][lang - 1] : "";
}

void CFrontPanel::PutMenuFbdLine() { PutMenuWord(0, 1, W_DUD); }
void CFrontPanel::PutLcdFbdWord(int row) { PutMenuWord(row, 1, W_DUD); }
void CFrontPanel::PutLcdParameterWord(int row) { PutMenuWord(row, 1, W_PARAMETER); }
void CFrontPanel::PutLcdDataRegisterWord(int row) { PutMenuWord(row, 1, W_DATA_REGISTER); }
void CFrontPanel::PutLcdWriteWord(int row) { PutMenuWord(row, 1, W_WRITE); }
void CFrontPanel::PutLcdReadWord(int row) { PutMenuWord(row, 1, W_READ); }
void CFrontPanel::PutLcdSetWord(int row) { PutMenuWord(row, 1, W_SET); }
void CFrontPanel::PutLcdRtcSetWord(int row) { PutMenuWord(row, 1, W_RTC_SET); }
void CFrontPanel::PutLcdAnalogSetWord(int row) { PutMenuWord(row, 1, W_ANALOG_SET); }
void CFrontPanel::PutLcdLanguageWord(int row) { PutMenuWord(row, 1, W_LANGUAGE); }
void CFrontPanel::PutLcdInitialWord(int row) { PutMenuWord(row, 1, W_INITIAL); }
void CFrontPanel::PutLcdLadderWord(int row) { PutMenuWord(row, 1, W_LADDER); }
void CFrontPanel::PutLcdClearProgWord(int row, int column) { PutMenuWord(row, column, W_CLEAR_PROG); }
void CFrontPanel::PutLcdPasswordWord(int row, int column) { PutMenuWord(row, column, W_PASSWORD); }
void CFrontPanel::PutLcdYesWord() { PutMenuWord(2, 1, W_YES); }
void CFrontPanel::PutLcdNoWord() { PutMenuWord(3, 1, W_NO); }

void CFrontPanel::BuildMainMenu()
{
    for (int c = 0; c < 224; ++c)
        LcdCells[c] = LCD_GLYPH_BLANK;
    PutMenuFbdLine();
    PutLcdParameterWord(1);
    PutMenuWord(2, 1, RunMode == 1 ? W_STOP : W_RUN);
    PutLcdDataRegisterWord(3);
    if (RunMode == 1) {
        PutLcdWriteWord(4);
        PutLcdRtcSetWord(5);
        PutLcdPasswordWord(6, 1);
        PutLcdLanguageWord(7);
    } else {
        PutLcdClearProgWord(4, 1);
        PutLcdWriteWord(5);
        PutLcdReadWord(6);
        PutLcdSetWord(7);
        PutLcdRtcSetWord(8);
        PutLcdAnalogSetWord(9);
        PutLcdPasswordWord(10, 1);
        PutLcdLanguageWord(11);
        PutLcdInitialWord(12);
    }
    PanelRedraw();
}

void CFrontPanel::OpenMenu()
{
    LcdMode = 2;
    MenuPage = 0;
    CursorCell = 0;
    MenuScrollRow = 0;
    EditState = 0;
    CursorSavedGlyph = 309;
    BuildMainMenu();
}

void CFrontPanel::ReturnToMenu(int row)
{
    MenuPage = 0;
    CursorCell = 16 * row;
    BuildMainMenu();
    CursorSavedGlyph = 309;
}
