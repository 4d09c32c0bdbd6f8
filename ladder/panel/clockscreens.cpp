// The clock screens: RTC SET and the weekday writers of every clock line,
// in the ten LCD languages.
#include "ladder/panel/ladderpanel.h"

#include <algorithm>

namespace {

// Two cells per weekday (Sunday first) for each language; a code below 128
// is an ASCII letter, anything else a glyph code.
struct WeekdayCells {
    // The members are int because glyph codes such as 705 do not fit a char; an ASCII letter and a
    // glyph code share the same field and CellGlyph tells them apart.
    int a, b;
};
// The row is LcdLanguage minus 1 and the column is the weekday, so language 5 with weekday 2 gives
// D I. Rows must stay in the order of the language numbers. A one-letter day still fills both
// cells with a space, as Polish Sunday does, which wipes what stood there before.
const WeekdayCells kWeekdays[10][7] = {
    {{'S', 'U'}, {'M', 'O'}, {'T', 'U'}, {'W', 'E'}, {'T', 'H'}, {'F', 'R'}, {'S', 'A'}},            // English
    {{'D', 'I'}, {'L', 'U'}, {'M', 'A'}, {'M', 'E'}, {'J', 'E'}, {'V', 'E'}, {'S', 'A'}},            // French
    {{'D', 'O'}, {'L', 'U'}, {'M', 'A'}, {'M', 'I'}, {'J', 'U'}, {'V', 'I'}, {'S', 'A'}},            // Spanish
    {{'D', 'O'}, {'L', 'U'}, {'M', 'A'}, {'M', 'E'}, {'G', 'I'}, {'V', 'E'}, {'S', 'A'}},            // Italian
    {{'S', 'O'}, {'M', 'O'}, {'D', 'I'}, {'M', 'I'}, {'D', 'O'}, {'F', 'R'}, {'S', 'A'}},            // German
    {{'D', 'O'}, {'S', 'G'}, {'T', 'E'}, {'Q', 'A'}, {'Q', 'I'}, {'S', 'X'}, {'S', 'A'}},            // Portuguese
    {{'S', 'U'}, {'M', 'O'}, {'T', 'U'}, {'W', 'E'}, {'T', 'H'}, {'F', 'R'}, {'S', 'A'}},            // Chinese
    {{'N', ' '}, {'P', 'N'}, {'W', 'T'}, {'S', 'R'}, {'C', 'Z'}, {'P', 'T'}, {'S', 'P'}},            // Polish
    {{666, 682}, {680, 678}, {666, 683}, {682, 681}, {688, 683}, {680, 683}, {682, 665}},            // second alphabet
    {{'P', 'z'}, {'P', 't'}, {'S', 'a'}, {705, 'r'}, {'P', 'r'}, {'C', 'u'}, {'C', 't'}},            // Turkish
};
// The four-cell forms of English and Chinese.
const char* const kLongWeekdays[7] = {"Sun.", "Mon.", "Tues", "Wed.", "Thur", "Fri.", "Sat."};

// Codes from 128 up pass through unchanged, so the cast to signed char sees just values that fit
// it.
int CellGlyph(int code)
{
    return code < 128 ? CLadderPanel::CharToGlyph(static_cast<signed char>(code)) : code;
}

} // namespace

// A weekday, language or cell out of range writes nothing and leaves both cells as they were.
void CLadderPanel::PutLcdWeekday(int weekday, int cellA, int cellB)
{
    const int language = m_Program.LcdLanguage;
    if (weekday < 0 || weekday > 6 || language < 1 || language > 10)
        return;
    if (cellA < 0 || cellA >= LCD_CELLS || cellB < 0 || cellB >= LCD_CELLS)
        return;
    const WeekdayCells& w = kWeekdays[language - 1][weekday];
    m_display.PutGlyph(cellA, CellGlyph(w.a));
    m_display.PutGlyph(cellB, CellGlyph(w.b));
}

// Finds the weekday by writing each candidate into the two cells and comparing the result with
// what they showed, so it follows the language table without a reverse one. No match gives 0,
// which is also Sunday; a caller cannot tell the two apart.
int CLadderPanel::ReadLcdWeekday(int a, int b)
{
    if (a < 0 || a >= LCD_CELLS || b < 0 || b >= LCD_CELLS || a == b)
        return 0;
    const int shownA = m_display.Cell(a), shownB = m_display.Cell(b);
    int found = 0;
    for (int w = 0; w <= 6; ++w) {
        PutLcdWeekday(w, a, b);
        if (m_display.Cell(a) == shownA && m_display.Cell(b) == shownB) {
            found = w;
            break;
        }
    }
    // The trial writes changed the display; without this a failed search would leave Saturday on
    // the screen.
    m_display.PutGlyph(a, shownA), m_display.PutGlyph(b, shownB);
    return found;
}

void CLadderPanel::PutLcdWeekdayLong(int weekday, int cellA, int cellB)
{
    const int language = m_Program.LcdLanguage;
    if (weekday < 0 || weekday > 6)
        return;
    if (language == 1 || language == 7) {
        // Four cells from cellA on are needed and cellB is ignored here; if they do not fit,
        // nothing is written.
        if (cellA >= 0 && cellA + 3 < LCD_CELLS)
            for (int i = 0; i < 4; ++i)
                m_display.PutGlyph(cellA + i, CellGlyph(kLongWeekdays[weekday][i]));
        return;
    }
    // The second-alphabet language writes both cells like the short form
    // (Tuesday 666 683, Wednesday 682 681), so no cell is left stale.
    PutLcdWeekday(weekday, cellA, cellB);
}

void CLadderPanel::BuildRtcScreen()
{
    m_display.FillCells(0, 182, LCD_GLYPH_BLANK);
    m_clockEntry.SetRtcSetShown(true);
    PutLcdText(0, "RTC");
    PutLcdText(4, "SET");
    m_display.PutGlyph(8, CharToGlyph('V'));
    m_display.PutGlyph(10, LCD_GLYPH_POINT);
    const bool link = m_Relay.PanelLinkOpen();
    const CString firmware = m_Relay.PanelFirmwareText();
    if (link && firmware.GetLength() >= 3) {
        // The text's first and third characters go either side of the point already put in cell
        // 10. The length test above keeps index 2 valid.
        m_display.PutGlyph(9, static_cast<unsigned char>(firmware[0]) + 247);
        m_display.PutGlyph(11, static_cast<unsigned char>(firmware[2]) + 247);
    } else {
        m_display.PutGlyph(9, CharToGlyph('x'));
        m_display.PutGlyph(11, CharToGlyph('x'));
    }
    int year, month, day, weekday, hour, minute;
    // Entered values are shown just while the link is open and a value entry runs; otherwise the
    // page follows ShownClock. Each year digit is clamped, so 2 and 5 give 2025 and the year stays
    // within 2000 to 2099.
    if (link && m_menus.State() == MENU_STATE_VALUE_ENTRY) {
        year = 2000 + 10 * std::clamp(m_display.EditValue(20), 0, 9) + std::clamp(m_display.EditValue(21), 0, 9);
        month = m_clockEntry.Month(), day = m_clockEntry.Day(), weekday = m_clockEntry.Weekday(),
        hour = m_clockEntry.Hour(), minute = m_clockEntry.Minute();
    } else {
        const LadderClock c = ShownClock();
        year = c.Year, month = c.Month, day = c.Day, weekday = c.Weekday, hour = c.Hour, minute = c.Minute;
    }
    PutTwoDigits(18, year / 100);
    PutTwoDigits(20, year % 100);
    m_display.PutGlyph(22, LCD_GLYPH_POINT);
    PutTwoDigits(23, month);
    m_display.PutGlyph(25, LCD_GLYPH_POINT);
    PutTwoDigits(26, day);
    // English and Chinese fill cells 34 to 37 here, the other languages 34 and 35; the hour starts
    // at 39, clear of both.
    PutLcdWeekdayLong(weekday, 34, 35);
    PutTwoDigits(39, hour);
    PutTwoDigits(42, minute);
}
