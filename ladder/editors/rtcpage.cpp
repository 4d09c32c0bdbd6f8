// The real-time-clock page.
#include "ladder/editors/rtcpage.h"
#include "ladder/editors/editorres.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/ladderpagehost.h"
#include "shell/shelldlg.h"
#include "ladder/editors/timerpage.h"

#include <ctime>

namespace {
// Shows one clock record on a dialog page and writes the user's changes straight back into it. The
// high half of the REC_MODE byte holds the mode, 0 to 4, which decides what the day and time bytes
// mean, which controls are visible and which ranges they take. FillFields carries the record to
// the controls; OnModeChange, StoreWeekday and OnFieldChange carry edits back, the typed numbers
// as BCD. A change of mode or weekday then reloads the record, while typed digits are stored
// without a reload. CheckRecord tests the finished entries, because a limit such as the length of
// a month depends on several fields.
constexpr UINT IDS_R_HEADING_TIME = 61478, IDS_R_MODE0 = 61479, IDS_R_HEADING_PULSE = 61484,
               IDS_R_HEADING_DATE = 61485, IDS_R_DATE_FORMAT = 61689, IDS_R_TIME_FORMAT = 61688,
               IDS_R_EDITION = 61641, IDS_R_BAD_DATE = 61514, IDS_R_BAD_TIME = 61515;

// The field of each record byte 2-7 (0: none) and the byte of each field.
struct FieldByte {
    UINT id;
    int byte;
};
// IDC_R_B7 and IDC_R_SECOND share one byte: it is the off minute or off day in modes 1 to 3 and
// the second of the pulse in mode 4.
const FieldByte kFieldBytes[] = {{IDC_R_YEAR_ON, REC_R_ON_DAY},    {IDC_R_YEAR_OFF, REC_R_OFF_DAY},
                                 {IDC_R_B4, REC_R_ON_TIME},        {IDC_R_B5, REC_R_ON_TIME + 1},
                                 {IDC_R_B6, REC_R_OFF_TIME},       {IDC_R_B7, REC_R_OFF_TIME + 1},
                                 {IDC_R_SECOND, REC_R_OFF_TIME + 1}};

// The output of each mode over ten steps, drawn in the picture: none, every
// day between the times, from the first to the last weekday, between two
// dates of the year, and a pulse at one time of one weekday.
const ModePicture kClockModePictures[5] = {
    {nullptr, "", "0000000000", ""},
    {nullptr, "", "0110011001", ""},
    {nullptr, "", "0011111100", ""},
    {nullptr, "", "0001111110", ""},
    {nullptr, "", "0001000000", ""},
};

// A BCD byte holds one decimal digit in each half, so 0x23 becomes "23" and 0x05 becomes "05" with
// its leading zero.
CString Bcd2(BYTE b)
{
    CString t;
    t.Format("%.2d", BcdToInt(b));
    return t;
}

// These bound what the fields accept while typing. CheckRecord has its own literals for hours,
// minutes, seconds and months, so a changed limit has to be changed there too.
constexpr long kLastHour = 23, kLastMinute = 59, kLastYear = 99, kLastMonth = 12, kLastDay = 31;
constexpr int kFieldDigits = 2;

// The year has two digits, and 0 counts as a leap year: 24 gives 29 days for February, 23 gives
// 28. A month outside 1 to 12 yields 31, so that CheckRecord can get past its day tests and blame
// the month field instead.
int MonthLength(int month, int year)
{
    switch (month) {
    case 2: return year % 4 == 0 ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}
} // namespace

BEGIN_MESSAGE_MAP(CRtcPage, CElementPage)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_R_MODE, &CRtcPage::OnModeChange)
    ON_CBN_SELCHANGE(IDC_R_WEEKDAY1, &CRtcPage::OnFirstWeekday)
    ON_CBN_SELCHANGE(IDC_R_WEEKDAY2, &CRtcPage::OnLastWeekday)
END_MESSAGE_MAP()

int CRtcPage::NumberLimit() const
{
    // Without a view the larger limit of 31 applies.
    return m_pView && m_pView->ModelVariant() == 1 ? 15 : 31;
}

void CRtcPage::DoDataExchange(CDataExchange* pDX)
{
    CElementPage::DoDataExchange(pDX);
    DDX_Text(pDX, int(IDC_R_CLOCK), m_strClock);
}

// Derives the range from the mode in the record rather than from the mode list, so the record must
// already hold the new mode when a format is asked for. Without a record the time ranges apply.
NumberFormat CRtcPage::FieldFormat(UINT id) const
{
    // CurrentRecord is not a const method, hence the cast; the record is only read here.
    const BYTE* r = const_cast<CRtcPage*>(this)->CurrentRecord();
    const bool date = r && (r[REC_MODE] >> 4) == 3;
    switch (id) {
    case IDC_R_YEAR_ON:
    case IDC_R_YEAR_OFF: return NumberFormat::Whole(0, kLastYear, kFieldDigits);
    case IDC_R_B4:
    case IDC_R_B6:
        return date ? NumberFormat::Whole(1, kLastMonth, kFieldDigits)
                    : NumberFormat::Whole(0, kLastHour, kFieldDigits);
    // Takes in the second field of either pair, IDC_R_B5 and IDC_R_B7, as well as IDC_R_SECOND.
    default:
        return date ? NumberFormat::Whole(1, kLastDay, kFieldDigits)
                    : NumberFormat::Whole(0, kLastMinute, kFieldDigits);
    }
}

BOOL CRtcPage::OnInitDialog()
{
    CElementPage::OnInitDialog();
    // The same field holds an hour in one mode and a month in another, so it gets a callback
    // besides its first format. The id is captured by value because the loop variable is gone when
    // the callback runs.
    for (const FieldByte& f : kFieldBytes)
        NumberField(f.id, FieldFormat(f.id)).SetFormatSource([this, id = f.id] { return FieldFormat(id); });
    FillNumberList();
    ShowNumberRange();
    auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_R_MODE)));
    // The entries are added in mode order, so that the list position is the mode number;
    // FillFields, OnModeChange and OnPaint rely on that.
    for (int m = 0; m <= 4; ++m) {
        CString t;
        t.Format("%d", m);
        modes->AddString(t);
    }
    // Entry 0 stands for the weekday that the record stores as 7; entries 1 to 6 equal their
    // stored value.
    for (UINT id : {IDC_R_WEEKDAY1, IDC_R_WEEKDAY2})
        if (auto* list = static_cast<CComboBox*>(GetDlgItem(int(id))))
            for (UINT d = 0; d < 7; ++d)
                list->AddString(LoadText(IDS_LAD_WEEKDAY_0 + d));
    // Every field's EN_CHANGE and EN_UPDATE store into the record.
    return TRUE;
}

// Only ever disables. FillFields enables fields again according to the mode, so a lock holds only
// if it is applied after the fields were filled.
void CRtcPage::LockFields(BOOL locked)
{
    if (!locked)
        return;
    for (UINT id : {IDC_R_MODE, IDC_R_WEEKDAY1, IDC_R_WEEKDAY2, IDC_R_YEAR_OFF, IDC_R_YEAR_ON, IDC_R_B4, IDC_R_B5,
                    IDC_R_B6, IDC_R_B7, IDC_R_SECOND})
        if (CWnd* w = GetDlgItem(int(id)))
            w->EnableWindow(FALSE);
}

// Sets visibility, enabling and text afresh from the record, since the controls still carry the
// state of the mode shown before. The common part comes first, then one branch for the pulse, one
// for dates and one for the remaining modes.
void CRtcPage::FillFields()
{
    BYTE* r = CurrentRecord();
    if (!r)
        return;
    auto show = [this](UINT id, bool on) {
        if (CWnd* w = GetDlgItem(int(id)))
            w->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    auto enable = [this](UINT id, bool on) {
        if (CWnd* w = GetDlgItem(int(id)))
            w->EnableWindow(on);
    };
    auto put = [this](UINT id, BYTE b) { SetDlgItemText(int(id), Bcd2(b)); };
    // The remainder maps the stored 7 to list entry 0 and leaves 1 to 6 as they are; a 0 from a
    // cleared record also selects entry 0.
    auto weekday = [this](UINT id, BYTE b) { static_cast<CComboBox*>(GetDlgItem(int(id)))->SetCurSel(b % 7); };

    m_nMode = r[REC_MODE] >> 4;
    const int mode = m_nMode;
    // These belong to mode 3 or mode 4 alone, so they start hidden and the branch that needs them
    // shows them again.
    for (UINT id : {IDC_R_YEAR_OFF, IDC_R_YEAR_ON, IDC_R_SECOND, IDC_R_SECROW})
        show(id, false);
    // A mode above 4 selects no entry and gets an empty description; further down it is laid out
    // like the weekday modes.
    static_cast<CComboBox*>(GetDlgItem(int(IDC_R_MODE)))->SetCurSel(mode <= 4 ? mode : -1);
    SetDlgItemText(int(IDC_R_MODE_TEXT), mode <= 4 ? LoadText(IDS_R_MODE0 + UINT(mode)) : CString());
    SetDlgItemText(int(IDC_R_HEADING), LoadText(mode == 3 ? IDS_R_HEADING_DATE : mode == 4 ? IDS_R_HEADING_PULSE : IDS_R_HEADING_TIME));
    SetDlgItemText(int(IDC_R_FORMAT), LoadText(mode == 3 ? IDS_R_DATE_FORMAT : IDS_R_TIME_FORMAT));
    // Mode 0 leaves these fields disabled, so they must be enabled again before another mode is
    // laid out.
    for (UINT id : {IDC_R_B4, IDC_R_B5}) {
        show(id, true);
        enable(id, true);
    }
    show(IDC_R_SEP1, true);
    for (UINT id : {IDC_R_WEEKDAY1, IDC_R_WEEKDAY2, IDC_R_B6, IDC_R_B7})
        enable(id, true);

    const bool linkOpen = m_pView && m_pView->LinkOpen();
    const bool live = IsLive();
    const LadderClock clock = m_pView ? m_pView->RelayClock() : LadderClock{};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The longest text, "HH:MM:SS", needs nine characters with its terminator.
    char pc[16] = {};
    if (mode == 4) {
        show(IDC_R_WEEKDAY1, true);
        // In the pulse mode the single weekday lives in the off-day byte, not in the on-day byte;
        // OnFirstWeekday stores it in the same place.
        weekday(IDC_R_WEEKDAY1, r[REC_R_OFF_DAY]);
        for (UINT id : {IDC_R_WEEKDAY2, IDC_R_ON, IDC_R_OFF, IDC_R_OFFROW, IDC_R_B6, IDC_R_B7, IDC_R_SEP2})
            show(id, false);
        show(IDC_R_SECROW, true);
        show(IDC_R_SECOND, true);
        enable(IDC_R_SECOND, true);
        SetDlgItemText(int(IDC_R_SEP1), ":");
        // With an open link the clock shown is the relay's, otherwise the local time of the PC.
        if (linkOpen)
            m_strClock.Format("%.2d:%.2d:%.2d", clock.Hour, clock.Minute, clock.Second);
        else {
            std::strftime(pc, sizeof pc, "%H:%M:%S", &local);
            m_strClock = pc;
        }
        put(IDC_R_B4, r[REC_R_ON_TIME]);
        put(IDC_R_B5, r[REC_R_ON_TIME + 1]);
        put(IDC_R_SECOND, r[REC_R_OFF_TIME + 1]);
    } else if (mode == 3) {
        show(IDC_R_WEEKDAY1, false);
        show(IDC_R_WEEKDAY2, false);
        show(IDC_R_ON, true);
        show(IDC_R_OFF, true);
        for (UINT id : {IDC_R_YEAR_OFF, IDC_R_YEAR_ON, IDC_R_B6, IDC_R_B7}) {
            show(id, true);
            enable(id, true);
        }
        show(IDC_R_SEP2, true);
        show(IDC_R_OFFROW, true);
        // The separators are switched to points for dates; the other branches have to set the
        // colon back.
        SetDlgItemText(int(IDC_R_SEP1), ".");
        SetDlgItemText(int(IDC_R_SEP2), ".");
        if (live)
            m_strClock.Format("%.2d.%.2d.%.2d", clock.Year, clock.Month, clock.Day);
        else {
            std::strftime(pc, sizeof pc, "%y.%m.%d", &local);
            m_strClock = pc;
        }
        // Here the day bytes hold years, the first byte of each time pair the month and the second
        // the day.
        put(IDC_R_YEAR_ON, r[REC_R_ON_DAY]);
        put(IDC_R_YEAR_OFF, r[REC_R_OFF_DAY]);
        put(IDC_R_B4, r[REC_R_ON_TIME]);
        put(IDC_R_B5, r[REC_R_ON_TIME + 1]);
        put(IDC_R_B6, r[REC_R_OFF_TIME]);
        put(IDC_R_B7, r[REC_R_OFF_TIME + 1]);
    } else {
        SetDlgItemText(int(IDC_R_SEP1), ":");
        SetDlgItemText(int(IDC_R_SEP2), ":");
        for (UINT id : {IDC_R_ON, IDC_R_OFF, IDC_R_SEP2, IDC_R_OFFROW, IDC_R_FORMAT, IDC_R_WEEKDAY1, IDC_R_WEEKDAY2})
            show(id, true);
        weekday(IDC_R_WEEKDAY1, r[REC_R_ON_DAY]);
        weekday(IDC_R_WEEKDAY2, r[REC_R_OFF_DAY]);
        for (UINT id : {IDC_R_B6, IDC_R_B7}) {
            show(id, true);
            enable(id, true);
        }
        if (linkOpen)
            m_strClock.Format("%.2d:%.2d", clock.Hour, clock.Minute);
        else {
            std::strftime(pc, sizeof pc, "%H:%M", &local);
            m_strClock = pc;
        }
        put(IDC_R_B4, r[REC_R_ON_TIME]);
        put(IDC_R_B5, r[REC_R_ON_TIME + 1]);
        put(IDC_R_B6, r[REC_R_OFF_TIME]);
        put(IDC_R_B7, r[REC_R_OFF_TIME + 1]);
        // Mode 0 has no schedule, so its values stay visible but cannot be edited.
        if (mode == 0)
            for (UINT id : {IDC_R_WEEKDAY1, IDC_R_WEEKDAY2, IDC_R_B4, IDC_R_B5, IDC_R_B6, IDC_R_B7})
                enable(id, false);
    }
    SetDlgItemText(int(IDC_R_CLOCK), m_strClock);
    if (LoadText(IDS_LAD_EDITION) != "ZAF")
        SetDlgItemText(int(IDC_R_EDITION), LoadText(IDS_R_EDITION));
    // The picture is drawn in OnPaint from the selected mode, so it needs a repaint after the
    // selection was set.
    Invalidate();
}

// Rewrites the schedule bytes so that they make sense in the new mode, keeping what the old and
// new modes have in common. Modes 1 and 2 use the same layout, so a change between them keeps the
// weekdays and times.
void CRtcPage::OnModeChange()
{
    BYTE* r = CurrentRecord();
    if (m_bShowing || !r)
        return;
    const int next = static_cast<CComboBox*>(GetDlgItem(int(IDC_R_MODE)))->GetCurSel();
    // The old mode must be read before the byte is overwritten, because the conversion below
    // depends on it.
    const int old = r[REC_MODE] >> 4;
    if (next < 0 || next > 4)
        return;
    // Only the high half changes: 0x12 with mode 3 selected becomes 0x32.
    r[REC_MODE] = BYTE(next << 4 | (r[REC_MODE] & 0x0F));
    // Covers the day and time bytes in one run and so relies on their offsets being consecutive.
    auto fill = [r](BYTE v) {
        for (int k = REC_R_ON_DAY; k <= REC_R_OFF_TIME + 1; ++k)
            r[k] = v;
    };
    switch (next) {
    case 0:
        fill(0);
        break;
    case 1: case 2:
        // Years, months and days mean nothing as weekdays and times, so both weekdays get 7, the
        // first list entry, and the times start at 00:00.
        if (old == 3) {
            r[REC_R_ON_DAY] = r[REC_R_OFF_DAY] = 7;
            r[REC_R_ON_TIME] = r[REC_R_ON_TIME + 1] = r[REC_R_OFF_TIME] = r[REC_R_OFF_TIME + 1] = 0;
        } else if (old == 4) {
            // The pulse keeps its weekday in the off-day byte. It moves to the first weekday
            // before that byte is set to 7; the other order would lose it.
            r[REC_R_ON_DAY] = r[REC_R_OFF_DAY];
            r[REC_R_OFF_DAY] = 7;
        }
        break;
    case 3:
        // Months and days start at 1, so zeros would be no valid date; this gives year 01, month
        // 01, day 01 for both ends.
        fill(1);
        break;
    case 4:
        if (old == 3) {
            r[REC_R_ON_DAY] = 0;
            r[REC_R_OFF_DAY] = 7;
            r[REC_R_ON_TIME] = r[REC_R_ON_TIME + 1] = r[REC_R_OFF_TIME] = r[REC_R_OFF_TIME + 1] = 0;
        } else if (old == 1 || old == 2) {
            // The reverse of the move from mode 4: with weekdays 3 and 5 stored, the pulse falls
            // on weekday 3 and the 5 is dropped.
            r[REC_R_OFF_DAY] = r[REC_R_ON_DAY];
            r[REC_R_ON_DAY] = 7;
        }
        break;
    }
    LoadRecord(m_nNumberIndex);
    // Returns the focus to the list after the reload, so that the user can go on choosing by
    // keyboard.
    GetDlgItem(int(IDC_R_MODE))->SetFocus();
}

void CRtcPage::StoreWeekday(UINT listId, int byte)
{
    BYTE* r = CurrentRecord();
    if (m_bShowing || !r)
        return;
    const int e = static_cast<CComboBox*>(GetDlgItem(int(listId)))->GetCurSel();
    if (e < 0)
        return;
    // Undoes the mapping of FillFields: entry 0 is stored as 7, entry 3 as 3.
    r[byte] = BYTE(e == 0 ? 7 : e);
    LoadRecord(m_nNumberIndex);
    GetDlgItem(int(listId))->SetFocus();
}

void CRtcPage::OnFirstWeekday()
{
    const BYTE* r = CurrentRecord();
    if (!r)
        return;
    const int mode = r[REC_MODE] >> 4;
    // The first list edits the on day in modes 1 and 2, but in mode 4 the off day, where the pulse
    // has its weekday.
    StoreWeekday(IDC_R_WEEKDAY1, mode == 1 || mode == 2 ? REC_R_ON_DAY : REC_R_OFF_DAY);
}

void CRtcPage::OnLastWeekday()
{
    const BYTE* r = CurrentRecord();
    if (!r)
        return;
    const int mode = r[REC_MODE] >> 4;
    if (mode == 1 || mode == 2)
        StoreWeekday(IDC_R_WEEKDAY2, REC_R_OFF_DAY);
}

// Stores a typed number as soon as it can be read; if TypedValue gives none, the byte keeps its
// last value.
void CRtcPage::OnFieldChange(UINT id)
{
    BYTE* r = CurrentRecord();
    const std::optional<long> value = TypedValue(id);
    if (!r || !value)
        return;
    if (id == IDC_R_B4) {
        CString kind;
        GetDlgItemText(int(IDC_R_KINDTEXT), kind);
        if (kind.Left(1) != "R")
            return;
    }
    for (const FieldByte& fb : kFieldBytes)
        if (fb.id == id)
            r[fb.byte] = ToBcd(int(*value));
}

// Takes the mode from the record but the numbers from the fields, and reports only the first bad
// field it finds.
int CRtcPage::CheckRecord()
{
    const BYTE* r = CurrentRecord();
    if (!r)
        return 0;
    auto number = [this](UINT id) {
        // A missing field or one without a value counts as 0.
        const CNumberField* f = Field(id);
        return f ? int(f->Value().value_or(0)) : 0;
    };
    UINT bad = 0;
    UINT message = 0;
    if ((r[REC_MODE] >> 4) == 3) {
        const int yearOn = number(IDC_R_YEAR_ON), yearOff = number(IDC_R_YEAR_OFF);
        const int monthOn = number(IDC_R_B4), dayOn = number(IDC_R_B5);
        const int monthOff = number(IDC_R_B6), dayOff = number(IDC_R_B7);
        // The off date is tested before the on date, and days before months. An off date of
        // 23.02.29 is refused because February of year 23 has 28 days; month 13 with day 31 passes
        // the day test and is caught by the month test.
        if (dayOff > MonthLength(monthOff, yearOff))
            bad = IDC_R_B7;
        else if (dayOn > MonthLength(monthOn, yearOn))
            bad = IDC_R_B5;
        else if (monthOff > 12)
            bad = IDC_R_B6;
        else if (monthOn > 12)
            bad = IDC_R_B4;
        message = IDS_R_BAD_DATE;
    } else {
        const struct {
            UINT id;
            int limit;
        } times[] = {{IDC_R_B4, 23}, {IDC_R_B5, 59}, {IDC_R_B6, 23}, {IDC_R_B7, 59}, {IDC_R_SECOND, 59}};
        for (const auto& t : times)
            if (number(t.id) > t.limit) {
                bad = t.id;
                break;
            }
        message = IDS_R_BAD_TIME;
    }
    // 0 means that no field was marked; the message is chosen beforehand in either case and shown
    // only after a refusal.
    if (!bad)
        return 0;
    if (CNumberField* f = Field(bad)) {
        f->SetFocus();
        f->SetSel(0, -1);
    }
    AfxMessageBox(message);
    return 1;
}

void CRtcPage::OnPaint()
{
    // Must be constructed before the early return: it validates the update region, without which
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CWnd* anchor = GetDlgItem(int(IDC_R_PICTURE));
    CWnd* frame = GetDlgItem(int(IDC_R_FRAME));
    CWnd* frameTop = GetDlgItem(int(IDC_R_FRAMETOP));
    if (!anchor || !frame || !frameTop)
        return;
    CRect a, f, t;
    anchor->GetWindowRect(&a);
    frame->GetWindowRect(&f);
    frameTop->GetWindowRect(&t);
    ScreenToClient(&a);
    ScreenToClient(&f);
    ScreenToClient(&t);
    // The box starts at the anchor's corner and takes its size from the frame: a frame 230 wide
    // gives a width of 200, and 100 from the top of the upper frame to the bottom of the frame
    // gives a height of 85.
    const CRect box(a.left, a.top, a.left + f.Width() - 30, a.top + (f.bottom - t.top - 15));
    auto* modes = static_cast<CComboBox*>(GetDlgItem(int(IDC_R_MODE)));
    int mode = modes ? modes->GetCurSel() : 0;
    // Without a valid selection the picture of mode 0 is drawn, which also keeps the array index
    // in range.
    if (mode < 0 || mode > 4)
        mode = 0;
    DrawModePicture(dc, box, kClockModePictures[mode], "R", false, false);
}

BOOL CRtcPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if ((code == EN_CHANGE || code == EN_UPDATE) && Field(id)) {
        // The year fields are stored on EN_CHANGE only, the other five on EN_UPDATE as well, which
        // Windows sends before the new text is drawn.
        if (code == EN_CHANGE || id == IDC_R_B4 || id == IDC_R_B5 || id == IDC_R_B6 || id == IDC_R_B7 || id == IDC_R_SECOND)
            OnFieldChange(id);
        return TRUE;
    }
    return CElementPage::OnCommand(wParam, lParam);
}
