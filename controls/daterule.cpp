/*
 * Keeps an edit field holding a ten-character date, two two-digit fields and a four-digit year,
 * within a range. Typed characters go through HandleChar, which asks DigitBounds which digits are
 * possible at the caret, overwrites rather than inserts, and then repairs the fields that no
 * longer fit. The reading helpers clamp in the order year, month, day, each on the result of the
 * one before, so they give usable limits even for half-typed text. Pasting is checked as a whole,
 * and Conform turns an unfinished text into a full date.
 */
#include "controls/daterule.h"

#include "controls/textrule.h"
#include "platform/core/winconst.h"
#include "platform/core/clamp.h"
#include "platform/core/timeutil.h"

namespace {

int DaysIn(int m, int y)
{
    switch (m) {
    case 2: return IsLeapYear(y) ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}

bool Exists(int y, int m, int d)
{
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysIn(m, y);
}

CString Two(int n)
{
    CString s;
    s.Format("%02d", n);
    return s;
}

// Packs a date into a number that sorts like the date: 2024, 3, 5 gives 20240305.
long Key(int y, int m, int d) { return (long(y) * 100 + m) * 100 + d; }

} // namespace

CDateRule::CDateRule(CFilterEdit* pOwner)
    : CEditRule(pOwner), m_dtMin(1900, 1, 1, 0, 0, 0), m_dtMax(9999, 12, 31, 23, 59, 59)
{
    char buf[260] = {};
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDATE, buf, int(sizeof buf)) > 0) {
        // Only a plain character that is no digit can stand between the fields.
        unsigned char c = static_cast<unsigned char>(buf[0]);
        if (c >= 0x20 && c < 0x7F && !(c >= '0' && c <= '9'))
            m_chSeparator = char(c);
    }
    buf[0] = '\0';
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, buf, int(sizeof buf)) > 0) {
        // The first M or D in the pattern decides: dd.MM.yyyy is day first, yyyy-MM-dd is not.
        for (const char* p = buf; *p; ++p) {
            if (*p == 'M' || *p == 'm')
                break;
            if (*p == 'D' || *p == 'd') {
                m_nOptions |= DRO_DAY_FIRST;
                break;
            }
        }
    }
}

void CDateRule::SetRange(const COleDateTime& dtMin, const COleDateTime& dtMax)
{
    // An invalid or reversed range leaves the old one in force.
    if (dtMin.GetStatus() != COleDateTime::valid || dtMax.GetStatus() != COleDateTime::valid || dtMax < dtMin)
        return;
    m_dtMin = dtMin;
    m_dtMax = dtMax;
    m_min = {dtMin.GetYear(), dtMin.GetMonth(), dtMin.GetDay()};
    m_max = {dtMax.GetYear(), dtMax.GetMonth(), dtMax.GetDay()};
}

CString CDateRule::FormatDate(int y, int m, int d) const
{
    CString s;
    if (IsDayFirst())
        s.Format("%02d%c%02d%c%4d", d, m_chSeparator, m, m_chSeparator, y);
    else
        s.Format("%02d%c%02d%c%4d", m, m_chSeparator, d, m_chSeparator, y);
    return s;
}

// ---- values read from a text ------------------------------------------------

int CDateRule::Year(const CString& t) const
{
    // Reads what follows the last separator, so half-typed text gives odd years: with '/',
    // "03/05/20" gives 20 and "03/05" gives 5. ClampedYear and YearInRange absorb that. At most
    // six digits are read, which keeps the sum from overflowing.
    const int k = t.ReverseFind(m_chSeparator);
    if (k <= 0)
        return 0;
    int y = 0;
    for (int i = k + 1, n = 0; i < t.GetLength() && IsRuleDigit(static_cast<unsigned char>(t[i])) && n < 6; ++i, ++n)
        y = y * 10 + (t[i] - '0');
    return y;
}

static int FieldAt(const CString& t, int pos)
{
    // A field with only one character so far counts as 0, that is, not yet entered.
    if (t.GetLength() < pos + 2)
        return 0;
    int v = 0;
    for (int i = pos; i < pos + 2 && IsRuleDigit(static_cast<unsigned char>(t[i])); ++i)
        v = v * 10 + (t[i] - '0');
    return v;
}

int CDateRule::Month(const CString& t) const { return FieldAt(t, MonthPos()); }
int CDateRule::Day(const CString& t) const { return FieldAt(t, DayPos()); }
// Example of the chain, with a range from 2020-03-15 to 2024-06-10 and the month-first text
// 01/05/2019: the year becomes 2020, whose lowest month is 3, so the month becomes 3; the lowest
// day there is 15, so the day becomes 15.
int CDateRule::ClampedYear(const CString& t) const { return Clamp(Year(t), m_min.y, m_max.y); }
int CDateRule::LowestMonth(const CString& t) const { return ClampedYear(t) == m_min.y ? m_min.m : 1; }
int CDateRule::HighestMonth(const CString& t) const { return ClampedYear(t) == m_max.y ? m_max.m : 12; }
int CDateRule::ClampedMonth(const CString& t) const { return Clamp(Month(t), LowestMonth(t), HighestMonth(t)); }

int CDateRule::LowestDay(const CString& t) const
{
    return ClampedYear(t) == m_min.y && ClampedMonth(t) == m_min.m ? m_min.d : 1;
}

int CDateRule::HighestDay(const CString& t) const
{
    const int cy = ClampedYear(t), cm = ClampedMonth(t);
    return cy == m_max.y && cm == m_max.m ? m_max.d : DaysIn(cm, cy);
}

int CDateRule::ClampedDay(const CString& t) const { return Clamp(Day(t), LowestDay(t), HighestDay(t)); }

bool CDateRule::DateInRange(int y, int m, int d) const
{
    if (!Exists(y, m, d))
        return false;
    const long k = Key(y, m, d);
    return k >= Key(m_min.y, m_min.m, m_min.d) && k <= Key(m_max.y, m_max.m, m_max.d);
}

// A month is valid when some day of it lies within the range.
bool CDateRule::MonthValid(const CString& t, int m) const
{
    const int cy = ClampedYear(t);
    if (m < 1 || m > 12)
        return false;
    // With a range starting 2020-03-15, March passes because 20200331 is not below 20200315, and
    // February fails with 20200229.
    return Key(cy, m, DaysIn(m, cy)) >= Key(m_min.y, m_min.m, m_min.d) && Key(cy, m, 1) <= Key(m_max.y, m_max.m, m_max.d);
}

bool CDateRule::DayValid(const CString& t, int d) const { return DateInRange(ClampedYear(t), ClampedMonth(t), d); }

bool CDateRule::YearInRange(const CString& t) const
{
    // Uses the year as typed: an unfinished 20 is outside the default range, which tells
    // DigitBounds that the year is not known yet.
    const int y = Year(t);
    return y >= m_min.y && y <= m_max.y;
}

bool CDateRule::IsValidText(const CString& t) const
{
    if (t.GetLength() != 10 || t[2] != m_chSeparator || t[5] != m_chSeparator)
        return false;
    for (int i = 0; i < 10; ++i)
        if (i != 2 && i != 5 && !IsRuleDigit(static_cast<unsigned char>(t[i])))
            return false;
    return DateInRange(Year(t), Month(t), Day(t));
}

// ---- digit bounds -------------------------------------------------------------

bool CDateRule::DigitBounds(const CString& t, int pos, char& lo, char& hi, bool bFilling) const
{
    // Gives the lowest and highest digit possible at pos, judged by the rest of the text. Returns
    // false, with lo and hi unset, at a separator or past the year.
    const int mp = MonthPos(), dp = DayPos();
    const int cy = ClampedYear(t), cm = ClampedMonth(t);
    const bool inRange = YearInRange(t);
    if (pos == mp) {
        lo = cy == m_min.y ? Two(m_min.m)[0] : '0';
        hi = cy == m_max.y ? Two(m_max.m)[0] : '1';
    } else if (pos == mp + 1) {
        const char f = t.GetLength() > mp ? t[mp] : '\0';
        lo = f == '\0' ? '1' : (f == '1' ? '0' : '1');
        // In a limit year the limit's second digit applies only under the same first digit: with
        // March as lowest month, 0 needs 3 or more after it, while 1 may be followed by 0.
        if (cy == m_min.y && inRange)
            lo = f != Two(m_min.m)[0] ? '0' : Two(m_min.m)[1];
        hi = f == '1' ? '2' : '9';
        if (cy == m_max.y && inRange)
            hi = f != Two(m_max.m)[0] ? '9' : Two(m_max.m)[1];
    } else if (pos == dp) {
        lo = cy == m_min.y && cm == m_min.m ? Two(m_min.d)[0] : '0';
        hi = Two(HighestDay(t))[0];
    } else if (pos == dp + 1) {
        const char f = t.GetLength() > dp ? t[dp] : '\0';
        lo = f == '\0' ? '1' : (f == '0' ? '1' : '0');
        if (cy == m_min.y && cm == m_min.m && f == Two(m_min.d)[0])
            lo = Two(m_min.d)[1];
        // While the year is unknown February may run to 29; HandleChar corrects it once the year
        // is there. The last case takes the month's length: 31 days give 1 after a 3, 28 days give
        // 8 after a 2.
        if (cy == m_max.y && cm == m_max.m && f == Two(m_max.d)[0])
            hi = Two(m_max.d)[1];
        else if (f == '0' || f == '1')
            hi = '9';
        else if (f == '2' && cm != 2)
            hi = '9';
        else if (cm == 2 && !inRange)
            hi = '9';
        else
            hi = char('0' + DaysIn(cm, cy) % 10);
    } else if (pos >= 6 && pos <= 9) {
        const int i = pos - 6;
        int y = Year(t);
        if (bFilling && !inRange)
            y = cy;
        CString ys, minS, maxS;
        ys.Format("%d", y);
        minS.Format("%d", m_min.y);
        maxS.Format("%d", m_max.y);
        // The digits are compared place by place, which needs limits of four digits.
        if (minS.GetLength() != 4 || maxS.GetLength() != 4)
            return false;
        // A limit's digit binds only while the digits before it equal the limit's. For 1900 to
        // 2050, after 20 the third digit runs from 0 (19 no longer matches) to 5.
        lo = minS[i];
        if (i > 0 && ys.Left(i) != minS.Left(i))
            lo = '0';
        hi = maxS[i];
        if (i > 0 && ys.Left(i) != maxS.Left(i))
            hi = '9';
    } else {
        return false;
    }
    return true;
}

bool CDateRule::Fits(const CString& t, int pos, UINT ch) const
{
    char lo, hi;
    if (!DigitBounds(t, pos, lo, hi))
        return false;
    return ch >= static_cast<unsigned char>(lo) && ch <= static_cast<unsigned char>(hi);
}

// ---- field setters ------------------------------------------------------------

void CDateRule::SetField(int pos, int nLength, const CString& value)
{
    Select(pos, pos + nLength);
    Replace(value);
}

void CDateRule::SetYear(int y)
{
    int start, end;
    GetSel(start, end);
    if (Year(Text()) > 0) {
        CString v;
        v.Format("%4d", y);
        SetField(6, 4, v);
    }
    // The new year can make month or day impossible: 02/29/2024 changed to 2025 becomes
    // 02/28/2025.
    AdjustMonth();
    Select(start, end);
}

void CDateRule::SetMonth(int m)
{
    int start, end;
    GetSel(start, end);
    if (Month(Text()) > 0)
        SetField(MonthPos(), 3, Two(m) + m_chSeparator);
    AdjustDay();
    Select(start, end);
}

void CDateRule::SetDay(int d)
{
    int start, end;
    GetSel(start, end);
    if (Day(Text()) > 0)
        SetField(DayPos(), 3, Two(d) + m_chSeparator);
    Select(start, end);
}

bool CDateRule::AdjustDay()
{
    const CString t = Text();
    const int d = Day(t);
    // 0 means not typed yet and is left alone; a day that is not valid becomes the highest
    // allowed.
    if (d == 0 || DayValid(t, d))
        return false;
    SetDay(HighestDay(t));
    return true;
}

bool CDateRule::AdjustMonth()
{
    const CString t = Text();
    const int m = Month(t);
    if (m == 0 || MonthValid(t, m))
        return AdjustDay();
    // SetMonth adjusts the day as well, so no further call is needed.
    SetMonth(LowestMonth(t));
    return true;
}

// ---- messages -----------------------------------------------------------------

void CDateRule::HandleChar(UINT nChar, UINT, UINT)
{
    int start, end;
    GetSel(start, end);
    const CString text = Text();
    if (!IsRulePrintable(nChar)) {
        // Inside the text Backspace only moves the caret left, since removing a character would
        // shift the fields; at the end it goes to the edit.
        if (nChar == kCharBackspace && start < text.GetLength())
            SendKeyDown(VK_LEFT);
        else if (OwnerAcceptsChar(nChar))
            PassToEdit();
        return;
    }
    if (start > 9)
        return;

    // At a separator's place either the separator or a digit that fits the next field is accepted:
    // after 12 a typed 2 writes the separator first and then lands in the following field.
    if (start == 2 || start == 5) {
        int mode = 0;
        if (nChar == static_cast<unsigned char>(m_chSeparator))
            mode = 1;
        else if (Fits(text, start + 1, nChar))
            mode = 2;
        if (mode == 0 || !OwnerAcceptsChar(nChar))
            return;
        Select(start, start + 1);
        Replace(m_chSeparator);
        if (mode == 2)
            SendChar(nChar); // the digit comes again, to this edit only, in the next field
        return;
    }

    if (!Fits(text, start, nChar) || !OwnerAcceptsChar(nChar))
        return;
    // At the end the edit appends the character; before it the typed digit replaces the one after
    // the caret, so the length stays the same.
    if (start >= text.GetLength()) {
        PassToEdit();
    } else {
        Select(start, start + 1);
        Replace(char(nChar));
        const CString t = Text();
        const bool goesOn = t.GetLength() > start + 1;
        const int mp = MonthPos(), dp = DayPos();
        char lo, hi;
        if (start == mp) {
            // Typing 1 over the 0 of 09 would leave 19, so the second digit becomes its lowest,
            // giving 10, and is selected for overtyping.
            if (goesOn && !MonthValid(t, Month(t)) && DigitBounds(t, mp + 1, lo, hi)) {
                Select(mp + 1, mp + 2);
                Replace(lo);
                Select(mp + 1, mp + 2);
            }
            AdjustDay();
        } else if (start == mp + 1) {
            if (Day(t) > 0 && AdjustDay())
                Select(dp, dp + 2);
        } else if (start == dp) {
            // Same for the day: 3 over the 1 of 15 gives 30 instead of 35.
            if (goesOn && !DayValid(t, Day(t)) && DigitBounds(t, dp + 1, lo, hi)) {
                Select(dp + 1, dp + 2);
                Replace(lo);
                Select(dp + 1, dp + 2);
            }
        } else if (start >= 6 && start < 9 && goesOn && !Fits(t, start + 1, static_cast<unsigned char>(t[start + 1]))) {
            // The year's later digits become the lowest the earlier ones allow.
            CString fill;
            // For 1900 to 2050, typing 2 over the first digit of 1985 gives 2985; filling follows
            // the clamped year 2050 and yields 000, so the field reads 2000.
            for (int k = start + 1; k <= 9; ++k)
                if (DigitBounds(t, k, lo, hi, true))
                    fill += lo;
            Select(start + 1, 10);
            Replace(fill);
            Select(start + 1, 10);
        }
    }
    // Only a year in range settles the other fields: 02/29 typed before 2023 becomes 02/28 here.
    if (start >= 6 && YearInRange(Text())) {
        AdjustDay();
        AdjustMonth();
    }
}

void CDateRule::HandleKeyDown(UINT nKey, UINT, UINT)
{
    int start, end;
    GetSel(start, end);
    const CString t = Text();
    const int s = start, mp = MonthPos(), dp = DayPos();
    if (nKey == VK_UP || nKey == VK_DOWN) {
        const bool up = nKey == VK_UP;
        // A caret right behind a field still counts as in it.
        if (s >= 6 && s <= 10) {
            const int y = Year(t);
            if (up && y >= m_min.y && y < m_max.y)
                SetYear(y + 1);
            else if (!up && y > m_min.y)
                SetYear(y - 1);
        } else if (s >= mp && s <= mp + 2) {
            const int m = Month(t);
            if (up && m >= LowestMonth(t) && m < HighestMonth(t))
                SetMonth(m + 1);
            else if (!up && m > LowestMonth(t))
                SetMonth(m - 1);
        } else if (s >= dp && s <= dp + 2) {
            const int d = Day(t);
            if (up && d >= LowestDay(t) && d < HighestDay(t))
                SetDay(d + 1);
            else if (!up && d > LowestDay(t))
                SetDay(d - 1);
        }
        return;
    }
    if (nKey == VK_DELETE) {
        if (CMaskRule::DeleteAllowed(t.GetLength(), start, end))
            PassToEdit();
        return;
    }
    PassToEdit();
}

LRESULT CDateRule::HandlePaste()
{
    int start, end;
    GetSel(start, end);
    const CString before = Text();
    // The edit pastes first, because only the resulting text can be checked; anything but a
    // complete date in range is undone, text and selection alike.
    PassToEdit();
    if (!IsValidText(Text())) {
        Beep();
        SetRawText(before);
        Select(start, end);
    }
    return 0;
}

CString CDateRule::Conform(const CString& text) const
{
    if (text.IsEmpty() || IsValidText(text))
        return text;
    CString t = text;
    // With nothing readable, today's date is taken and still clamped below, since today may lie
    // outside the range.
    if (Year(t) == 0 && Month(t) == 0 && Day(t) == 0) {
        COleDateTime now = COleDateTime::GetCurrentTime();
        t = FormatDate(now.GetYear(), now.GetMonth(), now.GetDay());
    }
    // In the default range 02/30/2023 becomes 02/28/2023.
    const int y = ClampedYear(t);
    int m = ClampedMonth(t), d = ClampedDay(t);
    if (!DateInRange(y, m, d)) {
        m = LowestMonth(t);
        if (!DateInRange(y, m, d))
            d = HighestDay(t);
    }
    return FormatDate(y, m, d);
}

CString CDateRule::GetConformingText()
{
    return Conform(Text());
}

CString CDateRule::RangeErrorText() const
{
    CString text;
    text.Format("Please specify a date between %s and %s.", m_dtMin.Format("%m/%d/%Y").GetString(),
                m_dtMax.Format("%m/%d/%Y").GetString());
    return text;
}

void CDateRule::ShowRangeError()
{
    // Without a surface the message is dropped.
    if (CEditSurface* surface = m_pOwner->GetSurface())
        surface->ShowMessage(RangeErrorText());
}
