// Parameter boxes of the analog function blocks (AS, MD, PI, MX, AR, MU)
// and the data registers: set values or live values, the result in magenta,
// the extra inputs, and the marker a block sets on an error.
#include "ladder/view/rq7ladderview.h"
#include "ladder/model/ladconstants.h"

#include <cmath>

namespace {

// Fills the analog block and data register boxes by placing texts and lines in a ParamBoxPicture
// at fixed positions. Each builder fetches its block's parameter record by number and leaves the
// picture untouched if there is none. Where a setting has both a stored and a live form, IsLive()
// chooses between the record and LiveValues(). The helpers in front of the builders give markers,
// tied-low inputs and five-character values one form, so a change in one of them reaches several
// block types.
enum MarkerStyle { MARK_AS, MARK_MD, MARK_TWO_BOX };

// The error marker right of the box (and of the second box); a marker kind
// other than none, M or N shows no text.
void ErrorMarker(ParamBoxPicture& box, MarkerStyle style, BYTE kind, BYTE number, int dx = 0)
{
    // The leading blank differs by style: AS has one before every text, MD only before M and N,
    // and the two-box style none. dx moves the line and the text together, which lets PI and AR
    // repeat the marker 108 pixels further right.
    box.Thick(755 + dx, 39, 759 + dx, 39);
    const char* const none = style == MARK_AS ? " Nop" : "Nop";
    const char* const m = style == MARK_TWO_BOX ? "M%.2X" : " M%.2X";
    const char* const nMark = style == MARK_TWO_BOX ? "N%.2X" : " N%.2X";
    switch (kind) {
    case 0: box.Text(759 + dx, 32, none); break;
    case 1: box.Text(759 + dx, 32, Fmt(m, number)); break;
    case 2: box.Text(759 + dx, 32, Fmt(nMark, number)); break;
    default: break;
    }
}

// "Low" for an input tied low, else the operand with lower-case digits.
CString LowOrOperand(BYTE letter, BYTE number)
{
    return letter == 'L' ? CString("Low") : Fmt("%c%.2x", letter, number);
}

// A set value in encoding 2, five digits, with the five-character rule.
CString Value5(const BYTE* v)
{
    return FiveCharRule(CRQ7LADDERView::FormatParamValue(v, 5, 2));
}

CString Live5(int value)
{
    return FiveCharRule(Fmt("%.5d", value));
}

// The last four digits of a value in hexadecimal (two's complement).
CString Hex4(int value)
{
    // A small value keeps its leading zeros and a negative one prints eight digits and loses the
    // upper four: 5 gives 0005, -1 gives FFFF.
    return Fmt("%.4X", unsigned(value)).Right(4);
}

} // namespace

void CRQ7LADDERView::BuildAddSubBox(int kind, int n, ParamBoxPicture& box) const
{
    // Any kind other than LK_AS is taken as MD here, for the live values and for the marker style,
    // so the three choices must stay in step.
    const BYTE* rec = Params.Record(kind == LK_AS ? PT_AS : PT_MD, n);
    if (!rec)
        return;
    const auto& values = kind == LK_AS ? LiveValues().AS[n] : LiveValues().MD[n];
    const bool live = IsLive();
    ErrorMarker(box, kind == LK_AS ? MARK_AS : MARK_MD, rec[REC_ASMD_ERROR_KIND], rec[REC_ASMD_ERROR_NUMBER]);
    // Live value 0 is the result and 1 to 3 are the settings, so the live index runs one ahead of
    // the record index. The result comes from the live values even when the view is not live.
    box.Text(705, 22, Live5(values[0]), true);
    for (int i = 0; i < 3; ++i)
        box.Text(705, 35 + 13 * i, live ? Live5(values[1 + i]) : Value5(rec + REC_ASMD_VALUES + REC_VALUE_BYTES * i));
}

void CRQ7LADDERView::BuildPiBox(int n, ParamBoxPicture& box) const
{
    const BYTE* rec = Params.Record(PT_PI, n);
    if (!rec)
        return;
    const auto& values = LiveValues().PI[n];
    const bool live = IsLive();
    ErrorMarker(box, MARK_TWO_BOX, rec[REC_PI_ERROR_KIND], rec[REC_PI_ERROR_NUMBER]);
    ErrorMarker(box, MARK_TWO_BOX, rec[REC_PI_ERROR_KIND], rec[REC_PI_ERROR_NUMBER], 108);
    ExtensionBox(box);
    box.Text(866, 43, Fmt("PI%.2X", n));
    box.Text(705, 22, Live5(values[0]), true);
    for (int i = 0; i < 6; ++i) {
        // The six settings fill two columns of three rows: i = 4 lands at x 816, y 35 + 13 * 1 =
        // 48. Live value 3 + i belongs to record value i.
        const int x = i < 3 ? 705 : 816, y = 35 + 13 * (i % 3);
        box.Text(x, y, live ? Live5(values[3 + i]) : Value5(rec + REC_PI_VALUES + REC_VALUE_BYTES * i));
    }
}

void CRQ7LADDERView::BuildMuxBox(int n, ParamBoxPicture& box) const
{
    const BYTE* rec = Params.Record(PT_MX, n);
    if (!rec)
        return;
    const auto& values = LiveValues().MX[n];
    const bool live = IsLive();
    box.Thick(693, 44, 698, 44);
    box.Text(673, 36, LowOrOperand(rec[REC_MX_SELECTOR1_LETTER], rec[REC_MX_SELECTOR1_NUMBER]));
    box.Thick(693, 58, 698, 58);
    box.Text(673, 50, LowOrOperand(rec[REC_MX_SELECTOR2_LETTER], rec[REC_MX_SELECTOR2_NUMBER]));
    // This box has no result row, so the four values start at the top and the live and record
    // indices are the same.
    for (int i = 0; i < 4; ++i)
        box.Text(705, 22 + 13 * i, live ? Live5(values[i]) : Value5(rec + REC_MX_VALUES + REC_VALUE_BYTES * i));
}

void CRQ7LADDERView::BuildArBox(int n, ParamBoxPicture& box) const
{
    const BYTE* rec = Params.Record(PT_AR, n);
    if (!rec)
        return;
    const auto& values = LiveValues().AR[n];
    const bool live = IsLive();
    const int mode = rec[REC_MODE] >> 4;
    ErrorMarker(box, MARK_TWO_BOX, rec[REC_AR_ERROR_KIND], rec[REC_AR_ERROR_NUMBER]);
    ErrorMarker(box, MARK_TWO_BOX, rec[REC_AR_ERROR_KIND], rec[REC_AR_ERROR_NUMBER], 108);
    // Both boxes of the block show the same mode and the same two inputs, so each text is written
    // once left of either box.
    for (int x : {673, 790})
        box.Text(x, 22, Fmt("%d", mode));
    box.Thick(693, 30, 698, 30);
    box.Thick(807, 30, 812, 30);
    for (int x : {673, 790})
        box.Text(x, 36, LowOrOperand(rec[REC_AR_INPUT1_LETTER], rec[REC_AR_INPUT1_NUMBER]));
    box.Thick(693, 44, 698, 44);
    box.Thick(807, 44, 812, 44);
    for (int x : {673, 790})
        box.Text(x, 50, LowOrOperand(rec[REC_AR_INPUT2_LETTER], rec[REC_AR_INPUT2_NUMBER]));
    box.Thick(693, 58, 698, 58);

    ExtensionBox(box);
    box.Text(866, 43, Fmt("AR%.2X", n));
    box.Text(705, 22, Live5(values[0]), true);
    for (int i = 0; i < 3; ++i)
        box.Text(705, 35 + 13 * i, live ? Live5(values[1 + i]) : Value5(rec + REC_AR_VALUES + REC_VALUE_BYTES * i));
    const bool one = mode == 1;
    const int y0 = one ? 22 : 35; // the second box starts one row lower outside mode 1
    // Live values 4 and 5 match record values 3 and 4, because the live list has the result in
    // front. Outside mode 1 the live text skips the five-character rule.
    for (int i = 0; i < 2; ++i) {
        const CString liveText = Fmt("%.5d", values[4 + i]);
        box.Text(816, y0 + 13 * i, live ? (one ? FiveCharRule(liveText) : liveText) : Value5(rec + REC_AR_VALUES + REC_VALUE_BYTES * (3 + i)));
    }
    CString sixth;
    if (live) {
        // Live value 6 is a float, unlike its neighbours. Whole part and fraction are printed as
        // two integers, with further digits cut, not rounded: 12.5 becomes 12.50 in mode 1 and
        // 0012.5 in the other modes.
        const float f = LadderLiveValues::AsFloat(values[6]);
        const double frac = double(f) - std::floor(double(f));
        sixth = one ? FiveCharRule(Fmt("%.2d.%.2d", int(f), int(100 * frac))) : Fmt("%.4d.%d", int(f), int(10 * frac));
    } else {
        sixth = FormatParamValue(rec + REC_AR_VALUES + 5 * REC_VALUE_BYTES, 5, 2);
        // Only a first byte below 0x20 gets a decimal point. From the digits 01234, mode 1 drops
        // the first and makes 12.34, while the other modes make 0123.4.
        if (rec[REC_AR_VALUES + 5 * REC_VALUE_BYTES] < 0x20 && !sixth.IsEmpty()) {
            if (one) {
                sixth.Delete(0);
                sixth.Insert(2, '.');
            } else {
                sixth.Insert(4, '.');
            }
        }
        sixth = FiveCharRule(sixth);
    }
    box.Text(816, y0 + 26, sixth);
    // Mode 1 alone has a fourth value in the second box. Its rows start at 22, so this one follows
    // at 22 + 3 * 13 = 61.
    if (one)
        box.Text(816, 61, live ? Live5(values[7]) : Value5(rec + REC_AR_VALUES + 6 * REC_VALUE_BYTES));
}

void CRQ7LADDERView::BuildDataRegisterBox(int n, ParamBoxPicture& box) const
{
    const BYTE* rec = Params.Record(PT_DR, n);
    if (!rec)
        return;
    const auto& values = LiveValues().DR[n];
    if (IsLive()) {
        // The blank brings the four hexadecimal digits to the five characters of the decimal form.
        box.Text(705, 48, FiveCharRule(m_Display.HexDisplay() ? " " + Hex4(values[0]) : Fmt("%.5d", values[0])), true);
        box.Text(705, 61, FiveCharRule(m_Display.HexDisplay() ? " " + Hex4(values[1]) : Fmt("%.5d", values[1])));
        return;
    }
    box.Text(705, 48, m_Display.HexDisplay() ? " 0000" : " 00000", true);
    // The hexadecimal display replaces this text for constants only, and an operand keeps it. A
    // negative constant of 1 is shown as FFFF.
    CString set = Value5(rec + REC_DR_VALUE);
    if (m_Display.HexDisplay()) {
        const ParamValue v = DecodeParamEncoding2(rec + REC_DR_VALUE);
        if (v.Source == PS_CONSTANT || v.Source == PS_NEGATIVE)
            set = " " + Hex4(v.Source == PS_NEGATIVE ? -v.Value : v.Value);
    }
    box.Text(705, 61, set);
}

void CRQ7LADDERView::BuildModbusBox(int n, ParamBoxPicture& box) const
{
    const BYTE* rec = Params.Record(PT_MU, n);
    if (!rec)
        return;
    const auto& values = LiveValues().MU[n];
    box.Text(705, 22, Fmt("%d", rec[REC_MODE] >> 4));
    if (IsLive()) {
        for (int i = 0; i < 3; ++i)
            box.Text(705, 35 + 13 * i, FiveCharRule(Fmt(i == 0 ? "%.2X" : "%.4X", unsigned(values[i]))));
        return;
    }
    // The address is a hundreds byte and two BCD digits: 1 and 0x23 make 123, shown in hexadecimal
    // as 7B.
    box.Text(705, 35, Fmt("%.2X", 100 * rec[REC_MU_SLAVE_HUNDREDS] + BcdToInt(rec[REC_MU_SLAVE])));
    // A first byte of 0x80 leaves the text to FormatParamValue. Otherwise the bytes are decimal
    // digits shown in hexadecimal: 0x01, 0x23, 0x45 make 10000 + 2300 + 45 = 12345, shown as 3039.
    if (rec[REC_MU_VALUE] == 0x80)
        box.Text(705, 48, FormatParamValue(rec + REC_MU_VALUE, 5, 2));
    else
        box.Text(705, 48,
                 Fmt("%.4X", unsigned(10000 * int(static_cast<signed char>(rec[REC_MU_VALUE])) + 100 * BcdToInt(rec[REC_MU_VALUE + 1]) +
                                      BcdToInt(rec[REC_MU_VALUE + 2]))));
    box.Text(705, 61, Fmt("DR%.2X", rec[REC_MU_REGISTER]));
}
