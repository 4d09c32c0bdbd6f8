/*
 * Turns menu words and the ANALOG SET labels into glyph numbers in a cell array the caller
 * supplies. A word id and a language pick a text, from the panel's own words first and then from
 * the shared table. PutLcdWord alone decodes the notation of those texts; the menu list and label
 * builders work out the cells and hand it the words. Nothing is kept between calls: the tables are
 * constant, and what differs between panels arrives in the notation and own-words arguments.
 */
#include "shell/panel/lcdwords.h"

#include "shell/panel/lcdglyphs.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The menu words by language 1 to 10; null where each panel writes the word
// its own way.
const char* const kMenuWords[LCD_WORD_COUNT][LCD_LANGUAGES] = {
    // DUD
    {"DUD", "DUD", "DUD", "DUD", "DUD", "DUD", "{19}{20}{84}{21}{18}", "FDB", "DUD", "DUD"},
    // PARAMETER
    {"PARAMETER", "PARAM[475]TRE", "PAR[470]METRO", "PARAMETRO", "PARAMETER", "PAR[473]METRO", "{79}{80}", "PARAMETR",
     "<195><179><196><179><192><184><198><196>R", "PARAMETRE"},
    // RUN
    {"RUN", "RUN", "RUN", "RUN", "RUN", "RUN", "{22}{23}", "RUN", "<195><199><197><190>", "RUN"},
    // STOP
    {"STOP", "STOP", "STOP", "STOP", "STOP", "STOP", "{24}{25}", "STOP", "<197><198><194><195>", "STOP"},
    // DATA_REGISTER
    {"DATA REGISTER", "DATA REGISTER", "DATA REGISTER", "DATA REGISTER", "DATA REGISTER", "DATA REGISTER", nullptr,
     "DATA REGISTER", "<183><179><193><193><207><184> <196><184><182><188><197>.", "VERI REGISTER"},
    // CLEAR_PROG
    {"CLEAR PROG.", "EFFAC.PROG.", "BORR.PROG.", "CANC.PROG.", "L[397]ESC.PROG.", "LIMPAR PROG", "{26}{27}{28}{29}",
     "WYCZY[420][415] PROG.", "<199><183><179><191><188><198><206> <195><196><194><182><196>", "PROG TEM<228>ZLE"},
    // WRITE
    {"WRITE", "[391]CRIRE", "ESCRIBIR", "SCRIVERE", "SCHREIBEN", "ESCREVER", "{81}{31}{32}{33}{34}", "PISZ",
     "<187><179><195><188><197><179><198><206>", "YAZ"},
    // READ
    {"READ", "LIRE", "LEER", "LEGGERE", "LESEN", "LER", "{30}{78}{32}{33}{34}", "WCZYTAJ",
     "<197><203><188><198><179><198><206>", "OKU"},
    // SET
    {"SET", "ENSEMBLE", "FIJE", "SET", "SATZ", "CONFIG.", "{82}{83}{35}{55}", "USTAW",
     "<193><179><197><198><196><194><189><190><188>", "AYARLA"},
    // RTC_SET
    {"RTC SET", "RTC ENS.", "RTC FIJE", "RTC SET", "RTC SAT.", "CONFIG.RTC", "{37}{59}{35}{55}", "USTAW RTC",
     "<193><179><197><198><196><194><189><190><179> RTC", "RTC AYARLA"},
    // ANALOG_SET
    {"ANALOG SET", "ANALOG ENS.", "AN[470]LOG FIJE", "ANALOG SET", "ANALOG SAT.", "CONF.AN[470]LOG",
     "{71}{72}{73}{35}{55}", "USTAW ANALOG", "<179><193><179><195>.<193><179><197><198><196>-<190><188>",
     "ANALOGU SET"},
    // PASSWORD
    {"PASSWORD", "MOT PASSE", "CONTRASE[392]A", "PASSWORD", "KENNWORT", "SENHA", "{39}{40}{35}{55}", "HAS[417]O",
     "<195><179><196><194><191><206>", "<239><228>FRE"},
    // LANGUAGE
    {"LANGUAGE", "LANGUE", "IDIOMA", "LINGUA", "SPRACHE", "IDIOMA", "{41}{42}{43}{44}", "J[416]ZYK",
     "<211><187><207><190>", "D<228>L"},
    // INITIAL
    {"INITIAL", "INITIALE", "INICIAL", "INIZIALE", "INITIALE", "EDICAO", "{28}{29}{43}{35}{55}", "INICJUJ",
     "<181><207><180><194><196>", "BA<239>LANGI<220>"},
    // LADDER
    {"LADDER", "[391]CHELLE", "ESCALA", "LADDER", "LEITER", "LADDER", "{16}{17}{18}", "DIAGRAM", "LADDER", "LADDER"},
    // FUN_BLOCK
    {"FUN.BLOCK", "FUN.BLOC", "FUN.BLOQUE", "FUN.BLOCCO", "FUN.BLOCK", "BLOCK FUN.", "{19}{20}{21}", "BLOK FUNKCY.",
     "<200><199><193><190><202>.<180><191><194><190>", "FONK.BLOK"},
    // YES
    {"YES", "OUI", "SI", "SI", "JA", "SIM", "{51}", "TAK", "<183><179>", "EVET"},
    // NO
    {"NO", "NON", "NO", "NO", "NEIN", "N[471]O", "{52}", "NIE", "<193><184><198>", "HAYIR"},
};

// The ANALOG SET labels by language: gain, offset, and the offset's column.
struct GainLabels {
    const char* gain;
    const char* offset;
    const char* offset2; // row 3 when it differs
    // Counted from the start of the row. Longer words start further left so that they end before
    // the colon in column 10: VERSATZ has 7 letters and fills columns 3 to 9.
    int offsetColumn;
};
// Indexed by language - 1. A pair such as {62}{63} fills four cells, since each {n} takes two.
const GainLabels kGainLabels[LCD_LANGUAGES] = {
    {"GAIN", "OFFSET", nullptr, 4},
    {"GAIN", "EXCENT", nullptr, 4},
    {"AUME", "COMPEN", nullptr, 4},
    {"GUAD", "OFFSET", nullptr, 4},
    {"GEWI", "VERSATZ", nullptr, 3},
    {"GANHO", "OFFSET", nullptr, 4},
    {"{62}{63}", "{54}{0}", nullptr, 4},
    {"WZMOCN", "OFFSET", nullptr, 4},
    {"<192><193><194><186><188>.", "<197><192><184><205><184><193><188><184>",
     "<197><192><183><205><183><193><188><184>", 2},
    {"KAZAN<220>", "E<239><228>K", nullptr, 4},
};

// The columns of the ANALOG SET labels: the channel's "A", its '=', the
// gain, and the colon before each value.
enum : int { GAIN_A_COLUMN = 0, GAIN_EQUALS_COLUMN = 3, GAIN_WORD_COLUMN = 4, GAIN_COLON_COLUMN = 10 };
// The page's rows; the last one takes the second offset word where there is one.
enum : int { GAIN_ROWS = 4, GAIN_SECOND_OFFSET_ROW = 3 };
// The column a menu list's words start in (column 0 is the cursor's).
constexpr int kMenuWordColumn = 1;

// The marks of the word notation.
constexpr char kGlyphOpen = '[';
constexpr char kFontOpen = '{';
constexpr char kSecondOpen = '<';

// Any of the three marks closes a number, whichever mark opened it.
bool ClosingMark(char c)
{
    return c == ']' || c == '}' || c == '>';
}

} // namespace

// A null word, or a start cell outside 0..lastCell, writes nothing and gives `cell` back
// unchanged. The loop head checks room for one cell on every turn, so only the two-cell font glyph
// needs checks of its own.
int PutLcdWord(int* cells, int lastCell, int cell, const char* word, const LcdWordNotation& notation)
{
    for (const char* p = word; p && *p && cell >= 0 && cell <= lastCell;) {
        const bool font = *p == kFontOpen;
        const bool second = notation.SecondAlphabet && *p == kSecondOpen;
        // Without a second alphabet a '<' lands here, and the digits and '>' after it are then
        // written as ordinary characters too.
        if (!font && !second && *p != kGlyphOpen) {
            cells[cell++] = notation.CharGlyph(*p++);
            continue;
        }
        char* end = nullptr;
        // Leaves `end` on the first character after the number, the closing mark in "[475]". With
        // no digits n is 0 and `end` stays at p + 1.
        const long n = std::strtol(p + 1, &end, 10);
        if (notation.StopAtUnclosed && (!end || !ClosingMark(*end)))
            break;
        if (font) {
            // The cell itself is known to be free here, so this asks for the second one: with
            // lastCell 15 a font glyph at cell 15 ends the word.
            if (notation.WholeFontGlyph && cell + 1 > lastCell)
                break;
            // A font glyph is a marker cell followed by its number, so {19} becomes
            // LCD_GLYPH_FONT16 and then 19.
            cells[cell++] = LCD_GLYPH_FONT16;
            if (cell <= lastCell)
                cells[cell++] = int(n);
        } else {
            // [475] is stored as 475 itself, while <195> is stored as the panel's second alphabet
            // base plus 195.
            cells[cell++] = second ? notation.SecondAlphabet->SecondAlphabet + int(n) : int(n);
        }
        // Passes over the character after the number, but stays on the terminator if the text
        // ended there, so the loop stops instead of reading beyond the string.
        p = (end && *end) ? end + 1 : end;
    }
    // This is lastCell + 1 when the word filled the last cell, so it need not be a valid index.
    return cell;
}

const char* LcdMenuWord(int word, int language, const LcdOwnWords& own)
{
    if (word < 0 || word >= LCD_WORD_COUNT)
        return "";
    // Settled before the panel's own words are searched, so language 0 or 11 also finds an own
    // English text. The first matching entry wins.
    const int lang = (language >= 1 && language <= LCD_LANGUAGES) ? language : 1;
    for (int i = 0; i < own.Count; ++i)
        if (own.Words[i].Word == word && own.Words[i].Language == lang)
            return own.Words[i].Text;
    // Languages count from 1 and table columns from 0. A null entry, such as the Japanese
    // DATA_REGISTER, comes out as "" unless the panel supplied its own text above.
    const char* text = kMenuWords[word][lang - 1];
    return text ? text : "";
}

void PutLcdMenuList(int* cells, int lastCell, const int* words, int count, int language, const LcdOwnWords& own,
                    const LcdWordNotation& notation)
{
    for (int row = 0; row < count; ++row) {
        // Cuts a long word at its row's end so it cannot run into the next row: row 1 ends at 16 +
        // 15 = 31. If lastCell lies before the row's first word cell, PutLcdWord writes nothing.
        const int rowEnd = std::min(LCD_ROW_CELLS * row + LCD_ROW_CELLS - 1, lastCell);
        PutLcdWord(cells, rowEnd, LCD_ROW_CELLS * row + kMenuWordColumn, LcdMenuWord(words[row], language, own),
                   notation);
    }
}

// The "A", '=' and colon are stored without a look at lastCell, so `cells` must hold all four
// rows; the highest such index is 48 + 10 = 58.
void PutLcdGainLabels(int* cells, int lastCell, int language, const LcdWordNotation& notation)
{
    // Draws nothing for an unknown language, where LcdMenuWord would fall back to English.
    if (language < 1 || language > LCD_LANGUAGES)
        return;
    const GainLabels& l = kGainLabels[language - 1];
    for (int row = 0; row < GAIN_ROWS; ++row) {
        const int first = LCD_ROW_CELLS * row;
        if (row % 2 == 0) {
            cells[first + GAIN_A_COLUMN] = notation.CharGlyph('A');
            cells[first + GAIN_EQUALS_COLUMN] = LCD_GLYPH_EQUALS;
            PutLcdWord(cells, lastCell, first + GAIN_WORD_COLUMN, l.gain, notation);
        } else {
            // Row 1 takes `offset` in every language; only row 3 can differ.
            const char* offset = row == GAIN_SECOND_OFFSET_ROW && l.offset2 ? l.offset2 : l.offset;
            PutLcdWord(cells, lastCell, first + l.offsetColumn, offset, notation);
        }
        // Stored after the word, so the colon stands even if a label reached column 10.
        cells[first + GAIN_COLON_COLUMN] = LCD_GLYPH_COLON;
    }
}
