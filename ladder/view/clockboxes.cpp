// Parameter boxes of the real-time-clock switches, analog comparators, text
// displays, data links, PWM outputs and the shift register.
#include "ladder/view/rq7ladderview.h"
#include "ladder/model/ladconstants.h"

#include "ladder/editors/editorres.h"
#include "ladder/view/ladderdocument.h"
#include "shell/shelldlg.h"
#include "platform/core/timeutil.h"

namespace {

// Writes the settings and current values of six kinds of block into a ParamBoxPicture. Each
// builder adds nothing when the block has no parameter record; where there is a mode, it decides
// which rows appear and how the stored bytes are read. The clock box takes its time from the relay
// when LinkOpen() holds and from the PC otherwise, while the comparator and PWM boxes choose
// between live and stored values by IsLive(). Bytes in BCD are shown through BcdToInt or simply
// printed in hexadecimal, which gives the same digits.
CString Weekday(int day)
{
    return LoadText(IDS_LAD_WEEKDAY_0 + UINT(day % 7));
}

// "%.2d.%.2dV" of a live value in hundredths of a volt (signed division).
CString Volts(int value)
{
    // 1234 splits into 12 and 34 and reads 12.34V.
    return Fmt("%.2d.%.2dV", value / 100, value % 100);
}

// A compared value of a comparator: a constant (its kind byte below 0xA0)
// or an operand.
CString ComparedValue(BYTE kind, BYTE number)
{
    // The bytes 0x03 and 0x25 read 03.25V. From 0xA0 up, the low four bits of the kind choose the
    // operand's name and the number follows it.
    if ((kind >> 4) < 0xA)
        return Fmt("%.2X.%.2XV", kind, number);
    return Fmt("%s%.2X V", OperandKindName(kind & 0x0F).GetString(), number);
}

} // namespace

void CRQ7LADDERView::BuildClockBox(int n, ParamBoxPicture& box) const
{
    const BYTE* rec = Params.Record(PT_R, n);
    if (!rec)
        return;
    const int mode = rec[REC_MODE] >> 4;
    box.Thick(688, 44, 692, 44);
    box.Text(678, 37, Fmt("%d", mode));
    // Mode 0 and modes from 5 up show just their number.
    if (mode == 0 || mode >= 5)
        return;
    const CTime now = CTime::GetCurrentTime();
    // Modes 1 and 2 read both day bytes as weekdays and mode 4 the second one alone. Mode 3 takes
    // them as BCD numbers.
    if (mode == 1 || mode == 2)
        box.Text(705, 22, Weekday(rec[REC_R_ON_DAY]) + "-" + Weekday(rec[REC_R_OFF_DAY]));
    else if (mode == 4)
        box.Text(705, 22, "   " + Weekday(rec[REC_R_OFF_DAY]));
    else
        box.Text(705, 22, Fmt("%.2d-%.2d", BcdToInt(rec[REC_R_ON_DAY]), BcdToInt(rec[REC_R_OFF_DAY])));
    if (mode == 3) {
        // Relay and PC dates are both laid out as year, month and day without separators, so the
        // row looks the same with the link open or closed.
        box.Text(705, 35,
                 LinkOpen() ? Fmt("%.2d%.2d%.2d", RelayClock().Year, RelayClock().Month, RelayClock().Day)
                          : now.Format("%y%m%d"),
                 true);
        box.Text(705, 49, Fmt("%.2d.%.2d", BcdToInt(rec[REC_R_ON_TIME]), BcdToInt(rec[REC_R_ON_TIME + 1])));
        box.Text(705, 63, Fmt("%.2d.%.2d", BcdToInt(rec[REC_R_OFF_TIME]), BcdToInt(rec[REC_R_OFF_TIME + 1])));
        return;
    }
    box.Text(705, 35, LinkOpen() ? Fmt("%.2d:%.2d", RelayClock().Hour, RelayClock().Minute) : now.Format("%H:%M"),
             true);
    box.Text(705, 49, Fmt("%.2d:%.2d", BcdToInt(rec[REC_R_ON_TIME]), BcdToInt(rec[REC_R_ON_TIME + 1])));
    // Mode 4 uses only the second byte of the off time and leaves the place before the colon
    // blank.
    if (mode == 4)
        box.Text(705, 63, Fmt("  :%.2d", BcdToInt(rec[REC_R_OFF_TIME + 1])));
    else
        box.Text(705, 63, Fmt("%.2d:%.2d", BcdToInt(rec[REC_R_OFF_TIME]), BcdToInt(rec[REC_R_OFF_TIME + 1])));
}

void CRQ7LADDERView::BuildComparatorBox(int n, ParamBoxPicture& box) const
{
    const BYTE* rec = Params.Record(PT_G, n);
    if (!rec)
        return;
    const int mode = rec[REC_MODE] >> 4;
    const bool live = IsLive();
    const auto& values = LiveValues().G[n];
    box.Text(710, 22, Fmt("%d", mode));
    if (mode == 0)
        return;
    box.Text(710, 35, live ? Volts(values[0]) : ComparedValue(rec[REC_G_INPUT_KIND], rec[REC_G_INPUT_NUMBER]), live);
    // Modes above 3 have no second compared value, so this row stays empty.
    if (mode <= 3)
        box.Text(710, 49, live ? Volts(values[1]) : ComparedValue(rec[REC_G_INPUT_KIND + 1], rec[REC_G_INPUT_NUMBER + 1]), live);
    if (live) {
        box.Text(710, 61, Volts(values[2]));
    } else {
        // The third reference byte has its own offset, so the three are gathered into one array
        // for FormatParamValue. A text that starts with a digit is a voltage, 0325 becoming
        // 03.25V; an operand just gets the unit behind a blank.
        const BYTE ref[3] = {rec[REC_G_REFERENCE], rec[REC_G_REFERENCE + 1], rec[REC_G_REFERENCE_3]};
        CString text = FormatParamValue(ref, 4, 1);
        if (!text.IsEmpty() && text[0] >= '0' && text[0] <= '9') {
            text.Insert(2, '.');
            text += "V";
        } else {
            text += " V";
        }
        box.Text(710, 61, text);
    }
}

void CRQ7LADDERView::BuildTextDisplayBox(int n, ParamBoxPicture& box) const
{
    if (const BYTE* rec = Params.Record(PT_H, n))
        box.Text(705, 22, Fmt("%d", rec[REC_MODE] >> 4));
}

void CRQ7LADDERView::BuildDataLinkBox(int n, ParamBoxPicture& box) const
{
    const BYTE* rec = Params.Record(PT_L, n);
    if (!rec)
        return;
    // The halves are the other way round from the clock and comparator records: 0x81 is mode 1
    // with a count of 8.
    const int mode = rec[REC_MODE] & 0x0F, count = rec[REC_MODE] >> 4;
    box.Text(703, 22, Fmt("%d", mode));
    box.Thick(693, 44, 697, 44);
    box.Text(678, 37, Fmt("%d", count));
    // The last number is the first plus the count less one: 0x01 with a count of 8 ends at 08.
    box.Text(704, 35, Fmt("%c%.2X-%c%.2X", rec[REC_L_FIRST_LETTER], rec[REC_L_FIRST_NUMBER], rec[REC_L_FIRST_LETTER], rec[REC_L_FIRST_NUMBER] + count - 1));
    static const char kDown[] = {' ', char(0xA1), char(0xFD), ' ', ' ', ' ', char(0xA1), char(0xFD), 0};
    static const char kUp[] = {' ', char(0xA1), char(0xFC), ' ', ' ', ' ', char(0xA1), char(0xFC), 0};
    if (mode == 1) {
        const CLadderDocument* doc = GetDocument();
        // Each station number has a range of eight words: station 2 with a count of 8 gives
        // W17-W24. Numbers repeat after eight, and without a document station 0 is used.
        const int w = (doc ? doc->m_nStationId : 0) % 8;
        box.Text(704, 63, Fmt("W%.2d-W%.2d", 8 * w + 1, 8 * w + count));
        box.Text(704, 49, kDown);
    } else if (mode == 2) {
        // Mode 2 takes the first word from the record in BCD: 0x09 with a count of 4 gives
        // W09-W12.
        const int b = BcdToInt(rec[REC_L_FIRST_WORD]);
        box.Text(704, 63, Fmt("W%.2d-W%.2d", b, b + count - 1));
        box.Text(704, 49, kUp);
    }
}

void CRQ7LADDERView::BuildPwmBox(int n, ParamBoxPicture& box) const
{
    const BYTE* rec = Params.Record(PT_P, n);
    if (!rec)
        return;
    // The low four bits are the number of the setting that mode 1 shows.
    const int mode = rec[REC_MODE] >> 4, j = rec[REC_MODE] & 0x0F;
    const bool live = IsLive();
    const auto& values = LiveValues().P[n];
    // An operand such as V05 stands one character further right.
    auto offline = [](const BYTE* v) {
        CString text = FormatParamValue(v, 5, 1);
        return text.GetLength() == 3 ? " " + text : text;
    };
    box.Text(705, 22, Fmt("%d", mode));
    box.Thick(755, 39, 759, 39);
    box.Text(759, 32, n == 1 ? " Q01" : " Q02");
    if (mode == 1) {
        box.Text(730, 22, Fmt("%d", j));
        // A live value of -1 is shown as 0, the same as when the view is not live.
        box.Text(705, 35, live && values[2] != -1 ? Fmt("%.1d", values[2]) : CString("0"), true);
        const int ys[3] = {35, 49, 63};
        for (int i = 0; i < 3; ++i) {
            const BYTE letter = rec[REC_P_SELECTORS + 2 * i], number = rec[REC_P_SELECTORS + 1 + 2 * i];
            box.Thick(693, ys[i] + 9, 697, ys[i] + 9);
            // After an L the number byte is printed as a character, so a stored 'o' completes the
            // word Low.
            box.Text(673, ys[i], letter == 'L' ? Fmt("%c%cw", 'L', number) : Fmt("%c%.2X", letter, number));
        }
        // Settings 1 .. 8 exist; any other number shows no values.
        if (j < 1 || j > REC_P_SETTING_COUNT)
            return;
        // j counts from 1, so setting 3 starts two setting lengths into the table, and the check
        // above keeps the offset inside it. The first value stands on the bottom row here but on
        // the middle row in the other modes.
        box.Text(705, 63, live ? Fmt("%.5d", values[0]) : offline(rec + REC_P_SETTINGS + REC_P_SETTING_BYTES * (j - 1)));
        box.Text(705, 49, live ? Fmt("%.5d", values[1]) : offline(rec + REC_P_SETTINGS + REC_VALUE_BYTES + REC_P_SETTING_BYTES * (j - 1)));
        return;
    }
    box.Text(705, 49, live ? Fmt("%.5d", values[0]) : offline(rec + REC_P_SETTINGS));
    box.Text(705, 63, live ? Fmt("%.5d", values[1]) : offline(rec + REC_P_SETTINGS + REC_VALUE_BYTES));
    // A negative live value 4 is shown as zeros instead of a number.
    box.Text(705, 35, live && values[4] > -1 ? Fmt("%.5d", values[4]) : CString("00000"), true);
}

void CRQ7LADDERView::BuildShiftBox(ParamBoxPicture& box) const
{
    const BYTE* rec = Params.Record(PT_SHIFT, 1);
    if (!rec)
        return;
    box.Thick(693, 44, 698, 44);
    box.Thick(693, 72, 698, 72);
    box.Text(678, 34, Fmt("%d", rec[REC_S_BITS]));
    box.Text(673, 61, rec[REC_S_INPUT_LETTER] == 'L' ? CString("Low") : Fmt("%c%.2x", rec[REC_S_INPUT_LETTER], rec[REC_S_INPUT_NUMBER]));
    // The last operand is worked out from the number of bits: 0x01 with 8 bits ends at 08. The
    // mask keeps it to one byte, so it prints as two digits.
    box.Text(705, 48, Fmt("%c%.2x-%c%.2x", rec[REC_S_FIRST_LETTER], rec[REC_S_FIRST_NUMBER], rec[REC_S_FIRST_LETTER], (rec[REC_S_FIRST_NUMBER] + rec[REC_S_BITS] - 1) & 0xFF));
}
