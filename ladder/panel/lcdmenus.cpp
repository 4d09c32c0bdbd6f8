// The relay's own menus on the emulated LCD: the main menu (stopped and
// running), the RUN/STOP, CLEAR PROG., PASSWORD, LANGUAGE, INITIAL, SET and
// ANALOG SET pages and the daylight-saving page, every word written glyph
// by glyph in the LCD language.
//
// Words are written in the LCD word notation (shell/panel/lcdwords.h): [n]
// for glyph n in one cell, {n} for the two cells of font glyph n, <n> for
// character n of the second alphabet.
#include "ladder/panel/ladderpanel.h"
#include "ladder/model/ladconstants.h"

#include "shell/panel/lcdwords.h"

#include <algorithm>
#include <iterator>

namespace {

// The main menu's fourteen lines while the relay is stopped.
const int kMenuLines[14] = {
    LCD_WORD_LADDER, LCD_WORD_FUN_BLOCK, LCD_WORD_PARAMETER, LCD_WORD_RUN, LCD_WORD_DATA_REGISTER,
    LCD_WORD_CLEAR_PROG, LCD_WORD_WRITE, LCD_WORD_READ, LCD_WORD_SET, LCD_WORD_RTC_SET, LCD_WORD_ANALOG_SET,
    LCD_WORD_PASSWORD, LCD_WORD_LANGUAGE, LCD_WORD_INITIAL,
};
// The lines of the running relay's menu: RUN gives way to STOP, and the
// pages that change the program are left out.
const int kRunningLines[9] = {
    LCD_WORD_LADDER, LCD_WORD_FUN_BLOCK, LCD_WORD_PARAMETER, LCD_WORD_STOP, LCD_WORD_DATA_REGISTER,
    LCD_WORD_WRITE, LCD_WORD_RTC_SET, LCD_WORD_PASSWORD, LCD_WORD_LANGUAGE,
};

// The words this panel writes its own way.
const LcdOwnWord kOwnWordList[] = {
    {LCD_WORD_DATA_REGISTER, LCD_LANGUAGE_JAPANESE, "DR{89}{75}{77}"},
};
// The count is taken from the array, so a word added to the list is counted without a second edit.
// Menu lists and single titles are both looked up with this table, which keeps the two spelled
// alike.
const LcdOwnWords kOwnWords = {kOwnWordList, int(std::size(kOwnWordList))};

// How this panel reads its words: a number that is not closed ends the
// word, and a two-cell glyph at the end of the cells keeps its first cell.
const LcdWordNotation kNotation = {&kLadderCharMapIds, true, false, &CLadderPanel::AsciiGlyph};

// The place in this list is the language number less one: entry 0 is language 1, entry 9 is
// language 10. kSetupLabels follows the same order and BuildRunStopScreen tests for number 7, so a
// change of order has to be made in all three.
const char* const kLanguageNames[10] = {"ENGLISH",  "FRAN[503]AIS", "ESPA[392]OL", "ITALIANO",
                                        "DEUTSCH",  "PORTUGUES",    "{49}{50}{36}{46}", "POLSKI",
                                        "<198><199><197><197><190><188><189>", "T<242>RK<220>E"};

// The SET page's labels: rows 0 to 3 of pages 1 and 2, rows 0 to 2 of page 3.
// A label that begins with "@4" starts in column 4.
const char* const kSetupLabels[10][11] = {
    {"ID SET", "REMOTE I/O", "BACKLIGHT", "M KEEP", "I/O NUMBER", "I/O ALARM", "C KEEP", "Z SET", "RS485 SET",
     "DR SET", "COIL REC."},
    {"ID ENS", "REMOTE I/O", "CONTRE-jour", "M MAINTENEZ", "I/O NUMBER", "I/O ALARM", "C MAINTENEZ", "Z ENS",
     "RS485 SET", "DR SET", "COIL REC."},
    {"ID FIJE", "ALEJADO IO", "@4CONTRALUZ", "M CONSERVE", "I/O NUMBER", "I/O ALARM", "C CONSERVE", "Z FIJE",
     "RS485 SET", "DR SET", "COIL REC."},
    {"ID SET", "REMOTE I/O", "@4LAMPADINA", "M RITENTIVA", "I/O NUMBER", "I/O ALARM", "C RITENTIVA", "Z SET",
     "RS485 SET", "DR SET", "COIL REC."},
    {"ID SAT.", "REMOTE I/O", "LICHT", "M UNTERHALT", "I/O NUMBER", "I/O ALARM", "C UNTERHALT", "Z SAT.",
     "RS485 SET", "DR SET", "COIL REC."},
    {"CONFIG.ID", "E/S REMOTE", "BACKLIGHT", "M RETENTIVO", "I/O NUMBER", "ALARME I/O", "C RETENTIVO", "CONFIG.Z",
     "RS485 SET", "DR SET", "COIL REC."},
    {"ID {35}{55}", "{1}{2} I/O", "{47}{48}", "M {56}{57}", "I/O{71}{21}", "I/O{88}{87}", "C{56}{57}", "Z {35}{55}",
     "RS485 {35}{55}", "DR SET", "COIL REC."},
    {"USTAW ID", "ZDALNE I/O", "POD[420]WIETL.", "M TRZYMAJ", "I/O NUMBER", "ALARM I/O", "C TRZYMAJ", "USTAW Z",
     "USTAW RS485", "USTAW DR.", "COIL REC."},
    {"<187><179><183><179><193><188><184> ID", "<199><183><179><195><184><193><193><207><189> I/O",
     "<195><194><183><197><181><184><198><190><179>", "<192> <197><194><201><196><179><193><188><198><206>",
     "<193><194><192><184><196> I/O", "<194><204><188><180><190><179> I/O",
     "C <197><194><201><196><179><193><188><198><206>", "Z <193><179><197><198><196>-<190><188>", "RS485 SET",
     "DR SET", "COIL REC."},
    {"ID AYARLA", "UZAK I/O", "ARKA I<239>IK", "M SAKLA", "I/O NUMARASI", "I/O ALARMI", "C SAKLA", "EkranGiris",
     "RS485 SET", "DR AYARLA", "COIL REC."},
};

// Indexed by the daylight-saving mode, 0 to 3. Modes 1 to 3 have their rule in row mode - 1 of
// DaylightSets; mode 0 has no rule.
const char* const kSummerModes[4] = {"NO", "EUROPE", "USA", "OTHER"};
// The cells of a daylight-saving rule's five values, in the rule's order.
const int kSummerCells[5] = {41, 46, 30, 57, 62};

} // namespace

int CLadderPanel::PutLcdWord(int cell, const char* word)
{
    return m_display.PutWord(cell, word, kNotation);
}

// Brings a stored language outside 1 .. 10 back to 1, so 0 or 11 gives ENGLISH. PutSetupLabels
// relies on this range: it indexes its table with the result less one and makes no check of its
// own.
int CLadderPanel::MenuLanguage() const
{
    const int lang = m_Program.LcdLanguage;
    return lang >= 1 && lang <= 10 ? lang : 1;
}

// The line counts in the stopped menu's list even while the relay runs, so the page titles keep
// fixed numbers: 0 LADDER, 5 CLEAR PROG., 11 PASSWORD, 13 INITIAL. Moving an entry of kMenuLines
// changes those titles. A line outside the list gives an empty word.
const char* CLadderPanel::MenuWord(int line) const
{
    return line >= 0 && line < int(std::size(kMenuLines)) ? LcdMenuWord(kMenuLines[line], MenuLanguage(), kOwnWords)
                                                           : "";
}

void CLadderPanel::BlankCells(int count)
{
    // Every other menu screen begins here: the clock page no longer shows the clock.
    m_clockEntry.SetRtcSetShown(false);
    // The count is in cells from the top left, 16 to a row, and is cut to the size of the buffer:
    // 192 clears twelve rows. Cells past the count keep their old glyphs.
    m_display.FillCells(0, std::min(count, int(LCD_CELLS)), LCD_GLYPH_BLANK);
}

void CLadderPanel::BuildMainMenu()
{
    // 224 cells are 14 rows of 16, one for each line of the stopped menu. The running menu fills
    // nine of them, and the other five are left blank instead of keeping old lines.
    BlankCells(224);
    if (PanelRunning())
        m_display.PutMenuList(kRunningLines, int(std::size(kRunningLines)), MenuLanguage(), kOwnWords, kNotation);
    else
        m_display.PutMenuList(kMenuLines, int(std::size(kMenuLines)), MenuLanguage(), kOwnWords, kNotation);
    m_Window.PanelRedraw();
}

void CLadderPanel::PutLcdYesWord()
{
    // Cell 33 is row 2, column 1, and the NO word at cell 49 stands one row below. Starting in
    // column 1 leaves column 0 free for a selection glyph.
    PutLcdWord(33, LcdMenuWord(LCD_WORD_YES, MenuLanguage(), kOwnWords));
}

void CLadderPanel::PutLcdNoWord()
{
    PutLcdWord(49, LcdMenuWord(LCD_WORD_NO, MenuLanguage(), kOwnWords));
}

// The title names the change on offer, not the present state: a running relay shows STOP PROG., a
// stopped one RUN PROG. Language 7 has its own title in two-cell glyphs; the other nine share the
// English one.
void CLadderPanel::BuildRunStopScreen()
{
    BlankCells(144);
    if (MenuLanguage() == 7)
        PutLcdWord(0, PanelRunning() ? "{24}{25}{35}{55}" : "{22}{23}{35}{55}");
    else
        PutLcdWord(0, PanelRunning() ? "STOP PROG." : "RUN PROG.");
    PutLcdYesWord();
    PutLcdNoWord();
    // BlankCells has wiped the cursor's glyph if it stood in the first 144 cells, so it is drawn
    // again in the current blink phase.
    if (m_display.CursorInBuffer())
        m_display.PutGlyph(m_display.CursorCell(),
                           m_display.BlinkPhase() ? int(LCD_GLYPH_CURSOR) : int(LCD_GLYPH_SELECT));
}

void CLadderPanel::BuildClearProgScreen()
{
    BlankCells(192);
    PutLcdWord(0, MenuWord(5));
    PutLcdYesWord();
    PutLcdNoWord();
}

int CLadderPanel::HexDigitGlyph(int v)
{
    if (v >= 0 && v <= 9)
        return LCD_GLYPH_DIGIT0 + v;
    if (v >= 10 && v <= 15)
        return LCD_GLYPH_LETTER_A + v - 10;
    // There is no clamp: a value outside 0 .. 15 gives glyph v + 295, so 16 gives 311.
    return v + 48 + 247;
}

void CLadderPanel::BuildPasswordScreen()
{
    BlankCells(192);
    PutLcdWord(0, MenuWord(11));
    // A password below 1 counts as none: the mark is cleared and 0000 is shown. With a password
    // set, four stars stand in for the stored digits.
    const int password = m_Program.Password;
    m_display.PutGlyph(11, password < 1 ? LCD_MARK_NONE : LCD_MARK_CHOSEN);
    for (int i = 0; i < 4; ++i) {
        // While a value is typed the digits come from edit values 4 to 7, which are the columns of
        // cells 36 to 39. The SET page indexes its edit values by whole cell number instead.
        if (m_menus.State() == MENU_STATE_VALUE_ENTRY)
            m_display.PutGlyph(36 + i, HexDigitGlyph(m_display.EditValue(4 + i)));
        else
            m_display.PutGlyph(36 + i, AsciiGlyph(password < 1 ? '0' : '*'));
    }
}

void CLadderPanel::BuildLanguageList()
{
    BlankCells(169);
    // Language k + 1 stands on row k, so the row chosen gives the language number. Ten rows take
    // cells 0 to 159, within the 169 blanked above.
    for (int k = 0; k < 10; ++k)
        PutLcdWord(16 * k + 1, kLanguageNames[k]);
}

void CLadderPanel::PutSetupLabels()
{
    const int lang = MenuLanguage();
    // The labels of one language lie in a single run of eleven: 0 to 3 for the station page, 4 to
    // 7 for the I/O page, 8 to 10 for the RS485 page. That last page must stop after three rows,
    // as a fourth would index past the run.
    const int first = m_menus.SetPageScreen() == SET_PAGE_STATION ? 0 : m_menus.SetPageScreen() == SET_PAGE_IO ? 4 : 8;
    const int rows = m_menus.SetPageScreen() == SET_PAGE_RS485 ? 3 : 4;
    for (int r = 0; r < rows; ++r) {
        const char* label = kSetupLabels[lang - 1][first + r];
        int cell = 16 * r;
        // "@4CONTRALUZ" on row 2 starts at cell 32 + 4 = 36, and its nine letters end at 44, clear
        // of the mark in cell 46. The column is a single digit, so 9 is the farthest start this
        // notation can give.
        if (label[0] == '@') {
            cell += label[1] - '0';
            label += 2;
        }
        PutLcdWord(cell, label);
    }
}

// The cell number is the key to the value shown there, and it means a different setting on each
// page. While a value is typed the edit buffer answers under the same number, so BuildSetupScreen
// draws both cases with one set of calls. A cell without a setting gives 0.
int CLadderPanel::SetupValue(int cell) const
{
    if (m_menus.State() == MENU_STATE_VALUE_ENTRY)
        return m_display.EditValue(cell);
    const LadderPanelSettings s = CurrentSettings();
    switch (m_menus.SetPageScreen()) {
    case SET_PAGE_STATION:
        switch (cell) {
        // Station 37 gives 3 here and 7 in the next cell; hundreds are dropped.
        case 13: return s.StationId / 10 % 10;
        case 14: return s.StationId % 10;
        case 30: return s.RemoteIo;
        case 46: return s.Backlight;
        case 62: return s.MKeep;
        }
        break;
    case SET_PAGE_IO:
        switch (cell) {
        case 14: return s.ExpansionUnitCount;
        case 30: return s.IoAlarm;
        case 46: return s.CKeep;
        case 62: return s.ZKeySet;
        }
        break;
    case SET_PAGE_RS485:
        switch (cell) {
        case 13: return s.Rs485SetA;
        case 14: return s.Rs485SetB;
        case 30: return s.SignedDataRegisters;
        case 46: return s.CoilRec;
        }
        break;
    }
    return 0;
}

// Redraws the SET page from the current settings and returns true if that page is on show. While a
// value is being typed it returns false and leaves the LCD untouched.
bool CLadderPanel::RefreshSetPage()
{
    if (m_menus.Mode() != LCD_MODE_MENU || m_menus.Page() != MENU_PAGE_SET || m_menus.RunState() != 0 ||
        m_menus.State() == MENU_STATE_VALUE_ENTRY)
        return false;
    m_display.RestoreGlyphUnderCursor();
    BuildSetupScreen();
    // The saved glyph must be taken from the new picture; with the old one kept, a later restore
    // would put an outdated glyph back under the cursor.
    m_display.SaveGlyphUnderCursor();
    return true;
}

void CLadderPanel::BuildSetupScreen()
{
    BlankCells(192);
    PutSetupLabels();
    // The clamp keeps a setting outside 0 .. 9 from reaching glyphs beyond the digits: 12 is shown
    // as 9.
    auto digit = [this](int cell) { m_display.PutGlyph(cell, LCD_GLYPH_DIGIT0 + std::clamp(SetupValue(cell), 0, 9)); };
    auto mark = [this](int cell, bool chosen) {
        m_display.PutGlyph(cell, chosen ? LCD_MARK_CHOSEN_SET : LCD_MARK_NONE);
    };
    switch (m_menus.SetPageScreen()) {
    case SET_PAGE_STATION: {
        digit(13);
        digit(14);
        const int remote = SetupValue(30);
        m_display.PutGlyph(30, AsciiGlyph(remote == 1 ? 'N' : remote == 2 ? 'M' : remote == 3 ? 'S' : ' '));
        mark(46, SetupValue(46) != 0);
        // The sense of a mark differs between settings: this one is set at 0, while the backlight
        // mark above is set at any value but 0.
        mark(62, SetupValue(62) == 0);
        break;
    }
    case SET_PAGE_IO:
        digit(14);
        // The alarm mark is set at 0, the two below it at exactly 1, so a value of 2 leaves all
        // three unmarked.
        mark(30, SetupValue(30) == 0);
        mark(46, SetupValue(46) == 1);
        mark(62, SetupValue(62) == 1);
        break;
    default:
        digit(13);
        digit(14);
        m_display.PutGlyph(30, AsciiGlyph(SetupValue(30) == 0 ? 'U' : 'S'));
        digit(46);
        break;
    }
}

int CLadderPanel::AnalogSetPairIndex() const
{
    return 2 * m_menus.AnalogPair(); // the pair's first channel, counted from 0
}

void CLadderPanel::BuildAnalogSetScreen()
{
    BlankCells(192);
    m_display.PutGainLabels(MenuLanguage(), kNotation);
    const int p = AnalogSetPairIndex();
    for (int k = 0; k < 2; ++k) {
        // A channel takes two rows, 32 cells: number and gain on the first, sign and offset on the
        // second. Pair index 2 therefore shows channel 3 from cell 0 and channel 4 from cell 32.
        const int base = 32 * k;
        const int channel = p + k + 1;
        m_display.PutGlyph(base + 1, LCD_GLYPH_DIGIT0 + channel / 10);
        m_display.PutGlyph(base + 2, LCD_GLYPH_DIGIT0 + channel % 10);
        int g[3], sign, o[2];
        if (m_menus.State() == MENU_STATE_VALUE_ENTRY) {
            g[0] = m_display.EditValue(base + 11), g[1] = m_display.EditValue(base + 12),
            g[2] = m_display.EditValue(base + 13);
            // The edit buffer holds nonzero for plus, the record holds 0 for plus. The typed value
            // is turned round here so that the drawing below needs one test.
            sign = m_display.EditValue(base + 27) != 0 ? 0 : 1;
            o[0] = m_display.EditValue(base + 28), o[1] = m_display.EditValue(base + 29);
        } else {
            const BYTE* rec = m_Program.Params.Record(PT_ANALOG, channel);
            // Byte 0 of a record is its header; the gain, sign and offset follow.
            const BYTE zero[5] = {};
            // A channel without a record is shown as gain 000 and offset +00. The zero array has
            // to reach the highest REC_AI index read below.
            if (!rec)
                rec = zero;
            // The gain is packed one digit to a nibble: low nibble 1 in the hundreds byte and 0x25
            // in the next give 1, 2, 5.
            g[0] = rec[REC_AI_GAIN_HUNDREDS] & 15, g[1] = rec[REC_AI_GAIN] >> 4, g[2] = rec[REC_AI_GAIN] & 15;
            sign = rec[REC_AI_OFFSET_SIGN] >> 4;
            o[0] = rec[REC_AI_OFFSET] >> 4, o[1] = rec[REC_AI_OFFSET] & 15;
        }
        for (int i = 0; i < 3; ++i)
            m_display.PutGlyph(base + 11 + i, LCD_GLYPH_DIGIT0 + std::clamp(g[i], 0, 9));
        m_display.PutGlyph(base + 27, sign == 0 ? AsciiGlyph('+') : LCD_GLYPH_MINUS);
        m_display.PutGlyph(base + 28, LCD_GLYPH_DIGIT0 + std::clamp(o[0], 0, 9));
        m_display.PutGlyph(base + 29, LCD_GLYPH_DIGIT0 + std::clamp(o[1], 0, 9));
    }
}

void CLadderPanel::BuildInitialScreen()
{
    BlankCells(64);
    PutLcdWord(1, MenuWord(13));
    PutLcdWord(33, MenuWord(0));
    PutLcdWord(49, LcdMenuWord(LCD_WORD_DUD, MenuLanguage(), kOwnWords));
    // Mark and cursor go on the same row: program 1 has them at 43 and 32 on the LADDER row, any
    // other value at 59 and 48 on the row below.
    m_display.PutGlyph(m_menus.InitialProgram() == 1 ? 43 : 59, LCD_MARK_CHOSEN);
    m_display.SetCursorCell(m_menus.InitialProgram() == 1 ? 32 : 48);
    m_display.SetCursorGlyph(LCD_GLYPH_SELECT);
}

void CLadderPanel::BuildSummerTimeScreen()
{
    BlankCells(182);
    PutLcdText(0, "SUM/WIN SET");
    PutLcdText(28, "H:");
    PutLcdText(32, "SUM");
    PutLcdText(39, "M:");
    PutLcdText(44, "D:");
    PutLcdText(48, "WINTER");
    PutLcdText(55, "M:");
    PutLcdText(60, "D:");
    const int mode =
        m_menus.State() == MENU_STATE_VALUE_ENTRY ? m_menus.SummerTimeMode() : m_Program.DaylightSavingMode;
    // An unknown mode leaves the bare labels. The test also guards the name lookup, and the return
    // for mode 0 below keeps mode - 1 from becoming a negative row.
    if (mode < 0 || mode > 3)
        return;
    PutLcdText(20, kSummerModes[mode]);
    if (mode == 0)
        return;
    // Summer month and day, the hour, winter month and day.
    for (int i = 0; i < 5; ++i) {
        const int cell = kSummerCells[i];
        // Typed values are put together from two neighbouring cells: 1 in cell 41 and 0 in cell 42
        // make month 10.
        const int value = m_menus.State() == MENU_STATE_VALUE_ENTRY
                              ? 10 * m_display.EditValue(cell) + m_display.EditValue(cell + 1)
                              : m_Program.DaylightSets[mode - 1][i];
        PutTwoDigits(cell, value);
    }
}
