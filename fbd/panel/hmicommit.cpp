// What a text display screen's edited field writes into its block (a marker
// state, a constant that unlinks the parameter's pin, or a source that links
// it), and the check that drops a screen's references to blocks that are
// gone or no longer fit.
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/blocks.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Other letters give 0, which callers take as "not a value field".
int TypeOfValueKind(char kind)
{
    switch (kind) {
    case 'T': return TYPE_TIMER;
    case 'C': return TYPE_COUNTER;
    case 'R': return TYPE_RTC;
    case 'G': return TYPE_COMPARE;
    case 'O': return TYPE_AQ;
    case 'D': return TYPE_DR;
    default: return 0;
    }
}

} // namespace

// Days are limited in mode 1; other modes return the day unchanged. April 31 becomes 30, and
// February 30 becomes 29 in year 24 but 28 in year 23.
int CFrontPanel::ClampDayOfMonth(int year, int month, int day, int mode)
{
    if (mode != 1)
        return day;
    if (month == 2) {
        if (year % 4 == 0)
            return day > 29 ? 29 : day;
        return day > 28 ? 28 : day;
    }
    const int length = month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
    return day > length ? 30 : day;
}

// ---------------------------------------------------------------- commit

void CFrontPanel::EndHmiValueEdit()
{
    // The edit state is cleared first, so that the refresh and the render work on the committed
    // state, not on an open field.
    m_textScreens.SetValueEdit(0);
    RefreshSourcedPresets();
    RenderHmiScreen(m_textScreens.Active());
    // The render has rewritten the cells, so the glyph kept for the cursor's cell must be taken
    // again.
    if (m_lcd.Cursor() >= 0 && m_lcd.Cursor() < LCD_BUFFER)
        m_lcd.SaveCursorGlyph();
}

// Writes the chosen state into the block the field names, such as M01. Without such a block it
// returns before EndHmiValueEdit, so the edit stays open.
void CFrontPanel::CommitHmiMarker(const CString& name)
{
    CDiagramModel* diagram = Doc.PanelEditDiagram();
    CItemBase* b = diagram ? diagram->GetBlock(name) : nullptr;
    if (!b)
        return;
    b->m_nOutput = m_textScreens.MarkerState();
    if (Relay.PanelOnline())
        Relay.PanelSendCoilForce(name, m_textScreens.MarkerState());
    EndHmiValueEdit();
}

// Picks the commit by the mark byte in the screen's text: 0xF1 at the row's start for a marker
// row, 0xF2 at the cursor for an inline field, 0xF0 at the row's start for a value row. Text index
// and LCD cell coincide, 16 to a row.
void CFrontPanel::CommitHmiValueEdit()
{
    CDiagramModel* diagram = Doc.PanelEditDiagram();
    if (!diagram || m_lcd.Cursor() < 0 || m_lcd.Cursor() >= LCD_VISIBLE)
        return;
    const CString name = "H" + PanelHex2(m_textScreens.Active());
    const int r = m_lcd.Cursor() / 16;
    // Indexed: a commit changes pins, never the block list.
    for (int i = 0; i < diagram->m_BlockList.GetCount(); ++i) {
        const CHMI* h = dynamic_cast<const CHMI*>(diagram->m_BlockList.GetAt(i));
        if (!h || h->m_strName != name)
            continue;
        const char* row = h->m_achText + 16 * r;
        const char* at = h->m_achText + m_lcd.Cursor();
        if (BYTE(row[0]) == 0xF1) {
            if (row[1] == 'M' || row[1] == 'N')
                CommitHmiMarker(CString(row + 1, 3));
        } else if (BYTE(at[0]) == 0xF2) {
            // Column 12 is the last where the mark and its three-character name still fit in the
            // row.
            if (m_lcd.Cursor() % 16 <= 12 && (at[1] == 'M' || at[1] == 'N'))
                CommitHmiMarker(CString(at + 1, 3));
        } else if (BYTE(row[0]) == 0xF0) {
            if (!CommitHmiValueRow(row))
                return; // a refused source keeps the field open
        } else {
            return;
        }
    }
    Window.PanelRedraw();
}

// The row's text names the parameter: kind letter, block number in two hex digits, selector at 5.
// The LCD cells hold the entry, a source or a constant. Returns 0 for a refused source; 1 also
// covers an unknown kind or no matching block, where nothing is written and the edit is not ended.
int CFrontPanel::CommitHmiValueRow(const char* row)
{
    CDiagramModel* diagram = Doc.PanelEditDiagram();
    const int base = 16 * (m_lcd.Cursor() / 16), col = m_lcd.Cursor() % 16;
    auto c = [&](int k) { return m_lcd.Cell(base + k); };
    auto h = [&](int k) { return GlyphToHexValue(c(k)); };
    auto shows = [&](int k, char ch) { return c(k) == CharToGlyph(ch); };
    const int n = 16 * HexCharToInt(row[2]) + HexCharToInt(row[3]);
    const int s = HexCharToInt(row[5]);
    const int type = TypeOfValueKind(row[1]);
    if (!type)
        return 1;

    // The source the row shows, for the timer, counter and comparator rows.
    const int o = shows(1, 'D') ? 8 : shows(2, 'Q') ? 7 : 6;
    // A kind still 0 after these tests means a constant. In AT01 and AQ04 the second letter stands
    // in cell o, where " A01" has its A, so the three forms cannot be confused.
    int kind = 0, number = 0;
    if (shows(o, 'T')) kind = BT_AT;
    else if (shows(o, 'Q')) kind = BT_AQ;
    else if (shows(o, 'A')) kind = BT_AINPUT;
    else if (shows(o, 'V')) kind = BT_V;
    else if (shows(o - 1, 'B')) kind = SOURCE_BLOCK;
    // Block numbers are decimal, the others hexadecimal: B012 gives 10 + 2 = 12, while V1F gives
    // 16 + 15 = 31.
    if (kind == SOURCE_BLOCK)
        number = 100 * h(o) + 10 * h(o + 1) + h(o + 2);
    else if (kind)
        number = 16 * h(o + 1) + h(o + 2);

    // A constant replaces a source, so both the diagram's connection and the pin's recorded source
    // must go.
    auto unlink = [&](CItemBase* b, int pin) {
        diagram->DisconnectPin(b, pin, 0);
        ClearPinSource(b->m_strName, pin);
    };
    // Two integer digits, the point in cell 7, two decimals: 12.34 gives 10 + 2 + 0.3 + 0.04.
    auto fixed2 = [&]() { return float(10 * h(5) + h(6) + 0.1 * h(8) + 0.01 * h(9)); };

    for (CItemBase* b : diagram->m_BlockList.m_List) {
        if (!b || b->m_nType != type)
            continue;
        switch (type) {
        case TYPE_TIMER: {
            CTimer* t = static_cast<CTimer*>(b);
            const bool first = t->m_nNumber1 == n;
            // A mode 6 timer has two presets with a number each, so either may match; the first
            // wins if they are equal.
            if (!first && !(t->m_nMode == 6 && t->m_nNumber2 == n))
                continue;
            const int m = t->m_nMode;
            // The first preset's pin is 2 in modes 0, 4, 6 and 7 and 3 in the others. The second
            // preset exists for mode 6, where pin 3 is free for it.
            const int pin = first ? (m == 0 || m == 4 || m == 6 || m == 7 ? 2 : 3) : 3;
            if (kind) {
                ConnectPinToSource(t, pin, kind, number);
            } else {
                unlink(t, pin);
                // The time base of the edited preset fixes where the point stands: base 0 reads
                // 12.34, base 1 reads 123.4, and any other reads 1234. The wrong base would scale
                // the preset.
                const int tb = first ? t->m_nTimeBase1 : t->m_nTimeBase2;
                float v;
                if (tb == 0) v = fixed2();
                else if (tb == 1) v = float(100 * h(5) + 10 * h(6) + h(7) + 0.1 * h(9));
                else v = float(1000 * h(5) + 100 * h(6) + 10 * h(7) + h(8));
                (first ? t->m_fPreset1 : t->m_fPreset2) = v;
            }
            break;
        }
        case TYPE_COUNTER: {
            CCounter* k = static_cast<CCounter*>(b);
            if (k->m_nNumber != n)
                continue;
            const bool compare = k->m_nMode == 7;
            // In mode 7 selectors 1, 2 and 3 go to pins 3, 4 and 5; in other modes the preset is
            // at pin 4 whatever the selector.
            const int pin = compare ? s + 2 : 4;
            if (kind) {
                ConnectPinToSource(k, pin, kind, number);
            } else {
                unlink(k, pin);
                if (compare && s == 1) {
                    k->m_fFixedTime = fixed2();
                } else {
                    // Counts fill six cells without a point: 002500 gives 2500.
                    const int N = 100000 * h(5) + 10000 * h(6) + 1000 * h(7) + 100 * h(8) + 10 * h(9) + h(10);
                    if (!compare) k->m_nPreset = N;
                    else if (s == 2) k->m_nUpper = N;
                    else if (s == 3) k->m_nLower = N;
                }
            }
            diagram->ClampCurrentToPreset(k->m_strName);
            break;
        }
        case TYPE_RTC: {
            CRTC* k = static_cast<CRTC*>(b);
            if (k->m_nNumber != n)
                continue;
            CommitHmiClock(k, s);
            break;
        }
        case TYPE_COMPARE: {
            CAnalogCompare* g = static_cast<CAnalogCompare*>(b);
            if (g->m_nNumber != n)
                continue;
            // Modes 0 to 2 map selectors 1, 2 and 3 to pins 2, 3 and 4. In the other modes the
            // reference value, selector 3, moves to pin 3.
            const int pin = g->m_nMode >= 0 && g->m_nMode <= 2 ? s + 1 : s == 1 ? 2 : 3;
            if (kind) {
                ConnectPinToSource(g, pin, kind, number);
            } else {
                unlink(g, pin);
                const float v = fixed2();
                if (s == 1) g->m_fAxConst = v;
                else if (s == 2) g->m_fAyConst = v;
                else if (s == 3) g->m_fRefValue = v;
            }
            break;
        }
        case TYPE_AQ:
        case TYPE_DR: {
            // The field's own block, which the edit key chose when it opened the field.
            CItemBase* target =
                m_blockScreens.Block() && m_blockScreens.Block()->m_nType == type ? m_blockScreens.Block() : nullptr;
            // The loop's block shows merely that one of this type exists; the write goes to the
            // target. Without a target nothing is stored, but the edit still ends.
            if (!target)
                break;
            const int first = type == TYPE_AQ ? 6 : 7; // where a source's letter may stand
            const int pin = type == TYPE_AQ ? 1 : 2;
            // The second cell is tested first because AT01 has letters in both; testing the first
            // cell first would read it as a letter with three decimal digits.
            if (IsSourceLetterGlyph(c(first + 1))) {
                const int k = SourceTypeFromGlyph(c(first + 1)), num = 16 * h(first + 2) + h(first + 3);
                // An x in the field's first cell marks the refusal. It comes before any link is
                // made, so the block keeps its old source or constant.
                if (!SourceExists(k, num)) {
                    m_lcd.SetCell(base + first, CharToGlyph('x'));
                    return 0;
                }
                ConnectPinToSource(target, pin, k, num);
            } else if (IsSourceLetterGlyph(c(first))) {
                const int k = SourceTypeFromGlyph(c(first));
                ConnectPinToSource(target, pin, k, 100 * h(first + 1) + 10 * h(first + 2) + h(first + 3));
            } else if (type == TYPE_AQ && col >= 6 && col <= 10) {
                // The constant is in hundredths, the point in cell 8 skipped: 05.00 gives 500. For
                // an output in a current mode a quarter is stored, so 20.00 gives 2000 and is kept
                // as 500.
                int v = 1000 * h(6) + 100 * h(7) + 10 * h(9) + h(10);
                if (AqIsCurrent(h(4)))
                    v /= 4;
                static_cast<CAQ*>(target)->m_nConstant = v;
                unlink(target, pin);
            } else if (type == TYPE_DR && col >= 6 && col <= 12) {
                // Cell 6 is the sign, cells 7 to 11 the digits: a minus and 00125 give -125.
                int v = 0;
                for (int k = 7; k <= 11; ++k)
                    v = 10 * v + h(k);
                if (c(6) == LCD_GLYPH_MINUS)
                    v = -v;
                static_cast<CDR*>(target)->m_nPreset = v;
                unlink(target, pin);
            }
            break;
        }
        default:
            continue;
        }
        EndHmiValueEdit();
        return 1;
    }
    return 1;
}

// Selector s names the row. In modes 0, 1 and 3 it is weekdays, on time, off time; in mode 2 it is
// the two years, on date, off date. Other modes write nothing.
void CFrontPanel::CommitHmiClock(CRTC* k, int s)
{
    const int base = 16 * (m_lcd.Cursor() / 16);
    const int mode = k->m_nMode;
    if (mode == 0 || mode == 1 || mode == 3) {
        if (s == 1) {
            if (mode == 3) {
                k->m_nOnWeekday = m_clock.Field(CLOCK_EDIT_OFF_WEEKDAY);
            } else {
                k->m_nOnWeekday = m_clock.Field(CLOCK_EDIT_WEEKDAY);
                k->m_nOffWeekday = m_clock.Field(CLOCK_EDIT_OFF_WEEKDAY);
            }
        } else if (s == 2) {
            k->m_nOnHour = m_clock.Field(CLOCK_EDIT_HOUR);
            k->m_nOnMinute = m_clock.Field(CLOCK_EDIT_MINUTE);
        } else if (s == 3) {
            k->m_nOffHour = m_clock.Field(CLOCK_EDIT_OFF_HOUR);
            k->m_nOffMinute = m_clock.Field(CLOCK_EDIT_OFF_MINUTE);
        }
    } else if (mode == 2) {
        char text[16];
        if (s == 1) {
            m_clock.SetField(CLOCK_EDIT_YEAR, 10 * m_menus.Digit(base + 5) + m_menus.Digit(base + 6));
            m_clock.SetField(CLOCK_EDIT_OFF_YEAR, 10 * m_menus.Digit(base + 8) + m_menus.Digit(base + 9));
            std::snprintf(text, sizeof text, "%d", m_clock.Field(CLOCK_EDIT_YEAR));
            k->m_strOnYear = text;
            std::snprintf(text, sizeof text, "%d", m_clock.Field(CLOCK_EDIT_OFF_YEAR));
            k->m_strOffYear = text;
            // A new year can take February 29 away, so both days are clamped again, against the
            // months stored in the block.
            m_clock.SetField(CLOCK_EDIT_DAY,
                             ClampDayToMonth(m_clock.Field(CLOCK_EDIT_YEAR), k->m_nOnMonth, k->m_nOnDay));
            m_clock.SetField(CLOCK_EDIT_OFF_DAY,
                             ClampDayToMonth(m_clock.Field(CLOCK_EDIT_OFF_YEAR), k->m_nOffMonth, k->m_nOffDay));
            k->m_nOnDay = m_clock.Field(CLOCK_EDIT_DAY);
            k->m_nOffDay = m_clock.Field(CLOCK_EDIT_OFF_DAY);
        } else if (s == 2 || s == 3) {
            // Row 2 edits the on date, row 3 the off date.
            const bool on = s == 2;
            const PanelClockField year = on ? CLOCK_EDIT_YEAR : CLOCK_EDIT_OFF_YEAR;
            const PanelClockField month = on ? CLOCK_EDIT_MONTH : CLOCK_EDIT_OFF_MONTH;
            const PanelClockField day = on ? CLOCK_EDIT_DAY : CLOCK_EDIT_OFF_DAY;
            // The date rows edit month and day, so the year comes from the block's text; the clamp
            // needs it for February.
            m_clock.SetField(year, std::atoi((on ? k->m_strOnYear : k->m_strOffYear).GetString()));
            (on ? k->m_nOnMonth : k->m_nOffMonth) = m_clock.Field(month);
            m_clock.SetField(day, ClampDayToMonth(m_clock.Field(year), m_clock.Field(month), m_clock.Field(day)));
            (on ? k->m_nOnDay : k->m_nOffDay) = m_clock.Field(day);
        }
    }
}

// ---------------------------------------------------------------- field check

namespace {

// The block a value reference names: the first of the kind's type that
// matches; null when none does.
const CItemBase* FindReferencedBlock(const CDiagramModel& diagram, char kind, int n)
{
    // Null for letter O does not mean the output is gone, so callers must leave such references
    // alone, as ValidateHmiFields does.
    const int type = TypeOfValueKind(kind);
    if (!type || type == TYPE_AQ)
        return nullptr;
    for (const CItemBase* b : diagram.m_BlockList.m_List) {
        if (!b || b->m_nType != type)
            continue;
        switch (type) {
        case TYPE_TIMER: {
            const CTimer* t = static_cast<const CTimer*>(b);
            // A timer in mode 7 does not match, nor do a counter in mode 8, a clock in mode 4 or a
            // comparator in mode 5 below. References to a block switched to such a mode are
            // therefore blanked as if it were missing.
            if (t->m_nMode != 7 && (t->m_nNumber1 == n || (t->m_nMode == 6 && t->m_nNumber2 == n)))
                return b;
            break;
        }
        case TYPE_COUNTER: {
            const CCounter* k = static_cast<const CCounter*>(b);
            if (k->m_nMode != 8 && k->m_nNumber == n)
                return b;
            break;
        }
        case TYPE_RTC: {
            const CRTC* k = static_cast<const CRTC*>(b);
            if (k->m_nMode != 4 && k->m_nNumber == n)
                return b;
            break;
        }
        case TYPE_COMPARE: {
            const CAnalogCompare* g = static_cast<const CAnalogCompare*>(b);
            if (g->m_nMode != 5 && g->m_nNumber == n)
                return b;
            break;
        }
        case TYPE_DR:
            if (static_cast<const CDR*>(b)->m_nNumber == n)
                return b;
            break;
        default: break;
        }
    }
    return nullptr;
}

// Shares no letter with TypeOfValueKind, so a field is either a state or a value.
int OperandTypeOf(char kind)
{
    switch (kind) {
    case 'I': return TYPE_INPUT;
    case 'M': return TYPE_MARKER;
    case 'N': return TYPE_N;
    case 'X': return TYPE_X;
    case 'Z': return TYPE_Z;
    default: return 0;
    }
}

} // namespace

// Edits the block's text in place. A dropped reference becomes spaces, so the fields after it keep
// their columns.
void CFrontPanel::ValidateHmiFields(int screen)
{
    CDiagramModel* diagram = Doc.PanelEditDiagram();
    if (!diagram)
        return;
    const CString name = "H" + PanelHex2(screen);
    for (CItemBase* item : diagram->m_BlockList.m_List) {
        CHMI* h = item && item->m_strName == name ? dynamic_cast<CHMI*>(item) : nullptr;
        if (!h)
            continue;
        for (int r = 0; r < 4; ++r) {
            char* row = h->m_achText + 16 * r;
            auto blank = [&](int from, int count) {
                for (int i = from; i < from + count && i < 16; ++i)
                    row[i] = ' ';
            };
            auto operandValid = [&](char kind, char a, char b) {
                CString operand;
                operand += kind;
                operand += a;
                operand += b;
                return BlockExists(operand, OperandTypeOf(kind)) == 1;
            };
            auto numberAt = [&](int p) { return p + 1 < 16 ? 16 * HexCharToInt(row[p]) + HexCharToInt(row[p + 1]) : 0; };
            const BYTE first = BYTE(row[0]);
            // These marks claim the whole row, so a bad reference blanks all 16 characters and the
            // inline scan is skipped.
            if (first == 0xF0 || first == 0xF1) {
                const char kind = row[1];
                if (OperandTypeOf(kind)) {
                    if (!operandValid(kind, row[2], row[3]))
                        blank(0, 16);
                } else if (TypeOfValueKind(kind) && kind != 'O') {
                    const CItemBase* b = FindReferencedBlock(*diagram, kind, numberAt(2));
                    // The block may exist and yet have lost the parameter through a mode change: a
                    // counter outside mode 7 has a single preset, so selectors 2 and up are
                    // dropped.
                    const int selector = row[5] - '0';
                    if (!b)
                        blank(0, 16);
                    else if (kind == 'C' && b->GetMode() != 7 && selector >= 2)
                        blank(0, 16);
                    else if (kind == 'G' && b->GetMode() >= 3 && selector == 2)
                        blank(0, 16);
                }
                continue;
            }
            // The branches advance p themselves; each must move it by at least one, or the loop
            // would not end.
            for (int p = 0; p < 16;) {
                if (BYTE(row[p]) != 0xF2) {
                    ++p;
                    continue;
                }
                const char kind = p + 1 < 16 ? row[p + 1] : 0;
                if (kind == 'A') {
                    p += 5;
                } else if (OperandTypeOf(kind)) {
                    if (!operandValid(kind, p + 2 < 16 ? row[p + 2] : ' ', p + 3 < 16 ? row[p + 3] : ' '))
                        blank(p, 4);
                    p += 4;
                } else if (kind == 'T' || kind == 'C' || kind == 'D' || kind == 'G') {
                    const CItemBase* b = FindReferencedBlock(*diagram, kind, numberAt(p + 2));
                    if (kind == 'T') {
                        if (!b)
                            blank(p, 5);
                        p += 5;
                    } else if (kind == 'C') {
                        if (!b)
                            blank(p, 6);
                        // A mode 7 counter's field is four bytes wide instead of six, so the scan
                        // resumes earlier and a field right behind it is still checked.
                        p += b && b->GetMode() == 7 ? 4 : 6;
                    } else if (kind == 'D') {
                        if (!b)
                            blank(p, 6);
                        p += 6;
                    } else {
                        if (!b)
                            blank(p, 6);
                        p += 1;
                    }
                } else {
                    ++p;
                }
            }
        }
    }
}

void CFrontPanel::ValidateAllHmiFields()
{
    // Covers blocks H01 to H1F; a number without a block changes nothing.
    for (int n = 1; n <= 31; ++n)
        ValidateHmiFields(n);
}
