// CDateRule: the input rule for a ten-character calendar date, month, day and
// four-digit year in the order and with the separator of the user's locale.
// Each typed digit is held against the digits still possible for a date in
// the rule's range, fields that another field makes impossible are corrected
// at once, and the arrow keys step a field up and down.
#pragma once

#include "controls/filteredit.h"

// Options of the date rule; the bits 0x01 to 0x80 and 0x800 are what the date
// edit does when it loses the focus.
enum : int {
    DRO_BEEP_INVALID = 0x01,
    DRO_BEEP_EMPTY = 0x02,
    DRO_CORRECT_INVALID = 0x04,
    DRO_TODAY_IF_EMPTY = 0x08,
    DRO_KEEP_FOCUS_INVALID = 0x10,
    DRO_KEEP_FOCUS_EMPTY = 0x20,
    DRO_MESSAGE_INVALID = 0x40,
    DRO_MESSAGE_EMPTY = 0x80,
    DRO_NO_FOCUS_CHECK = 0x800,
    DRO_DAY_FIRST = 0x1000,
};

class CDateRule : public CEditRule {
public:
    explicit CDateRule(CFilterEdit* pOwner);

    CString GetConformingText() override;
    void HandleChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void HandleKeyDown(UINT nKey, UINT nRepCnt, UINT nFlags) override;
    LRESULT HandlePaste() override;

    // "Please specify a date between ... and ...." in a message box.
    void ShowRangeError();
    CString RangeErrorText() const;

    int GetOptions() const { return m_nOptions; }
    void SetOptions(int nOptions) { m_nOptions = nOptions; }
    void ModifyOptions(int nRemove, int nAdd) { m_nOptions = (m_nOptions & ~nRemove) | nAdd; }
    char GetSeparator() const { return m_chSeparator; }
    bool IsDayFirst() const { return (m_nOptions & DRO_DAY_FIRST) != 0; }
    // The range of accepted dates (whole days).
    void SetRange(const COleDateTime& dtMin, const COleDateTime& dtMax);
    const COleDateTime& GetMinimum() const { return m_dtMin; }
    const COleDateTime& GetMaximum() const { return m_dtMax; }

    // A text is valid when it holds a whole date in the field layout that
    // exists and lies within the range.
    bool IsValidText(const CString& text) const;
    // y, m and d written in the field order ("%02d%c%02d%c%4d").
    CString FormatDate(int y, int m, int d) const;
    CString Conform(const CString& text) const;

private:
    struct Ymd {
        int y, m, d;
    };
    int MonthPos() const { return IsDayFirst() ? 3 : 0; }
    int DayPos() const { return IsDayFirst() ? 0 : 3; }

    // Values read from a text.
    int Year(const CString& t) const;
    int Month(const CString& t) const;
    int Day(const CString& t) const;
    int ClampedYear(const CString& t) const;
    int LowestMonth(const CString& t) const;
    int HighestMonth(const CString& t) const;
    int ClampedMonth(const CString& t) const;
    int LowestDay(const CString& t) const;
    int HighestDay(const CString& t) const;
    int ClampedDay(const CString& t) const;
    bool MonthValid(const CString& t, int m) const;
    bool DayValid(const CString& t, int d) const;
    bool YearInRange(const CString& t) const;
    bool DateInRange(int y, int m, int d) const;

    // Lowest and highest character of a digit position (0-1, 3-4, 6-9).
    bool DigitBounds(const CString& t, int pos, char& lo, char& hi, bool bFilling = false) const;
    bool Fits(const CString& t, int pos, UINT ch) const;

    // Field setters; each keeps the user's selection.
    void SetYear(int y);
    void SetMonth(int m);
    void SetDay(int d);
    void SetField(int pos, int nLength, const CString& value);
    bool AdjustDay();
    bool AdjustMonth();

    COleDateTime m_dtMin;
    COleDateTime m_dtMax;
    Ymd m_min{1900, 1, 1};
    Ymd m_max{9999, 12, 31};
    char m_chSeparator = '/';
    int m_nOptions = 0;
};
