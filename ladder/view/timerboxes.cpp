// Parameter boxes of the timers and counters: mode, time base, the extra
// inputs, set value and current value, the second timer of mode 7, and the
// three values and state of counter mode 8.
#include "ladder/view/rq7ladderview.h"
#include "ladder/model/ladconstants.h"

namespace {

// A value's decimal point by the timer's time base (1: 12.34, 2: 123.4).
CString SetValuePoint(CString text, int tb)
{
    if ((tb == 1 || tb == 2) && !text.IsEmpty() && text[0] < 'A' && text[0] != ' ')
        text.Insert(tb + 1, '.');
    return text;
}

CString CurrentValuePoint(CString text, int tb)
{
    if ((tb == 1 || tb == 2) && text.GetLength() < 5)
        text.Insert(tb + 1, '.');
    return text;
}

// "L" and the number byte and "w": an input tied low ('L', 'o') reads "Low".
CString CounterInput(BYTE letter, BYTE number)
{
    return letter == 'L' ? Fmt("%c%cw", 'L', number) : Fmt("%c%.2X", letter, number);
}

} // namespace

void CRQ7LADDERView::BuildTimerBox(int n, ParamBoxPicture& box) const
{
    const BYTE* rec = Params.Record(PT_T, n);
    if (!rec)
        return;
    const int mode = rec[REC_MODE] >> 4, tb = rec[REC_MODE] & 0x0F;
    const bool live = IsLive();
    box.Text(705, 22, Fmt("%d", mode));
    if (mode == 0)
        return;
    box.Thick(693, 44, 697, 44);
    box.Text(679, 35, Fmt("%d", tb));
    if (mode == 2 || mode == 3 || mode == 4 || mode == 6 || mode == 7) {
        box.Thick(693, 72, 697, 72);
        box.Text(673, 63, rec[REC_T_INPUT_NUMBER] == 'o' ? CString("Low") : Fmt("%c%.2X", rec[REC_T_INPUT_LETTER], rec[REC_T_INPUT_NUMBER]));
    }
    const BYTE set[3] = {rec[REC_T_PRESET], rec[REC_T_PRESET + 1], rec[REC_T_PRESET_3]};
    const CString setText = live ? Fmt("%.4d", LiveValues().Timer[n][1]) : FormatParamValue(set, 4, 1);
    box.Text(705, 48, SetValuePoint(setText, tb));
    box.Text(705, 35, CurrentValuePoint(Fmt("%.4d", LiveValues().Timer[n][0]), tb), true);

    // Mode 7 shows the next timer in a second box; the last timer has none.
    if (mode != 7)
        return;
    const BYTE* next = Params.Record(PT_T, n + 1);
    if (!next)
        return;
    const int tb2 = next[REC_MODE] & 0x0F;
    ExtensionBox(box);
    box.Text(866, 43, Fmt(" %c%.2X", 'T', n + 1));
    box.Text(820, 22, Fmt("%d", 7));
    box.Thick(808, 44, 812, 44);
    box.Text(798, 35, Fmt("%d", tb2));
    const BYTE set2[3] = {next[REC_T_PRESET], next[REC_T_PRESET + 1], next[REC_T_PRESET_3]};
    const CString setText2 = live ? Fmt("%.4d", LiveValues().Timer[n + 1][1]) : FormatParamValue(set2, 4, 1);
    box.Text(815, 48, SetValuePoint(setText2, tb2));
    box.Text(815, 35, CurrentValuePoint(Fmt("%.4d", LiveValues().Timer[n + 1][0]), tb2), true);
    box.Thick(801, 72, 805, 72);
    box.Text(790, 63, Fmt("%c%.2X", rec[REC_T_INPUT_LETTER], rec[REC_T_INPUT_NUMBER]));
}

void CRQ7LADDERView::BuildCounterBox(int n, ParamBoxPicture& box) const
{
    const BYTE* rec = Params.Record(PT_C, n);
    if (!rec)
        return;
    const int mode = rec[REC_MODE] >> 4, input = rec[REC_MODE] & 0x0F;
    const bool live = IsLive();
    const auto& values = LiveValues().Counter[n];
    box.Text(705, 22, Fmt("%d", mode));
    if (mode == 0 || mode >= 9)
        return;
    if (mode == 8) {
        box.Thick(688, 44, 692, 44);
        box.Text(673, 35, Fmt("%c%.2d", 'I', input));
        const BYTE a[3] = {rec[REC_C8_A], rec[REC_C8_A + 1], rec[REC_C8_A_3]};
        const BYTE b[3] = {rec[REC_C8_B], rec[REC_C8_B + 1], Params.C[349 + n]};
        const BYTE c[3] = {rec[REC_C8_C], rec[REC_C8_C + 1], rec[REC_C8_C_3]};
        box.Text(705, 48, live ? Fmt("%.6d", values[4]) : FormatParamValue(a, 6, 1));
        CString bText = live ? Fmt("%.4d", values[3]) : FormatParamValue(b, 4, 1);
        if (bText.GetLength() == 4 && bText[0] <= '9' && bText[0] != ' ')
            bText.Insert(2, '.');
        box.Text(705, 35, bText);
        box.Text(705, 61, live ? Fmt("%.6d", values[5]) : FormatParamValue(c, 6, 1));
        box.Text(728, 22, live && OperandState(LK_C, n) != 0 ? "ON" : "OFF", true);
        return;
    }
    box.Thick(693, 44, 697, 44);
    box.Text(673, 35, mode == 7 ? Fmt("%c%.2X", 'I', input) : CounterInput(rec[REC_C_INPUT1_LETTER], rec[REC_C_INPUT1_NUMBER]));
    box.Thick(693, 72, 697, 72);
    box.Text(674, 63, CounterInput(rec[REC_C_INPUT2_LETTER], rec[REC_C_INPUT2_NUMBER]));
    const BYTE set[3] = {rec[REC_C_PRESET], rec[REC_C_PRESET + 1], rec[REC_C_PRESET_3]};
    box.Text(705, 48, live ? Fmt("%.6d", values[1]) : FormatParamValue(set, 6, 1));
    box.Text(705, 35, Fmt("%.6d", values[0]), true);
}
