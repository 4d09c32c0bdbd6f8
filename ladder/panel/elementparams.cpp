// The parameter list of a function element on the panel's LCD (the
// PARAMETER page): one parameter a row with its short name, "=" and the
// value, the element's label at the top right. PI, AR and MX list theirs
// on two pages; the page digit in the last cell tells which.
#include "ladder/panel/ladderpanel.h"
#include "ladder/panel/elementscreencells.h"
#include "ladder/model/ladconstants.h"

#include <algorithm>
#include <cmath>

using namespace elementcells;

void CLadderPanel::BuildFunctionBlockEditScreen(char first, char kind, int n)
{
    // The glyph in the last cell asks for the page: "1" there builds page 2.
    const bool page2 = LcdCells[63] == LCD_GLYPH_DIGIT0 + 1;
    std::fill(LcdCells, LcdCells + 64, LCD_GLYPH_BLANK);
    auto at = [&](int r, int c) -> int& { return LcdCells[16 * r + c]; };
    auto text = [&](int r, int c, const CString& t) { PutCellText(16 * r + c, t); };
    auto name = [&](int r, const char* t) { PutLcdText(16 * r + 1, t); };
    auto noParameter = [&] { PutLcdText(33, "No Parameter"); };
    const bool live = IsLive() != FALSE;

    const ElementKind ek = ElementKindOf(first, kind);
    const BYTE* rec = ElementRecord(m_Program.Params, ek.Table, n);
    const int mode = rec[REC_MODE] >> 4;
    const bool twoLetters = ek.Code == LK_AR || ek.Code == LK_PI || ek.Code == LK_AS || ek.Code == LK_MD ||
                            ek.Code == LK_MU || ek.Code == LK_MX;
    if (ek.Code != LK_NONE && ek.Code != LK_DR && ek.Code != LK_SHIFT)
        PutBlockLabel(0, 0, first, kind, n, twoLetters);

    // A time of the timer or the counter's gate: t0 t1, then the rest by the
    // time base (1: ".t2t3", 2: "t2.t3", else "t2t3 ").
    auto placeTime = [&](int r, const CString& t, int base, bool constant) {
        text(r, 4, t.Left(2));
        const int len = t.GetLength();
        if (len == 4 && constant) {
            if (base == 1)
                at(r, 6) = LCD_GLYPH_POINT, text(r, 7, t.Mid(2, 2));
            else if (base == 2)
                text(r, 6, t.Mid(2, 1)), at(r, 7) = LCD_GLYPH_POINT, text(r, 8, t.Mid(3, 1));
            else
                text(r, 6, t.Mid(2, 2)), at(r, 8) = LCD_GLYPH_BLANK;
        } else if (len == 3) {
            text(r, 6, t.Mid(2, 1));
            at(r, 7) = at(r, 8) = LCD_GLYPH_BLANK;
        } else if (len == 4) {
            text(r, 6, t.Mid(2, 2));
            at(r, 8) = LCD_GLYPH_BLANK;
        }
    };
    auto isConstant = [](const CString& t) { return t.GetLength() > 0 && t[0] != ' ' && t[0] <= '9'; };
    // A live four-digit value as dd.dd from column 4.
    auto split = [&](int r, const CString& t) { PlacePointed(16 * r + 4, t.Left(4), 2); };

    switch (ek.Code) {
    case LK_C: {
        if (mode == 0) {
            noParameter();
            LcdCursorCell = 13;
            break;
        }
        if (mode > 8)
            break;
        PutLcdText(33, "C");
        if (mode == 8) {
            PutLcdText(17, "T");
            at(1, 3) = at(3, 3) = LCD_GLYPH_EQUALS;
            at(2, 2) = 496;
            PutLcdText(49, "C");
            at(3, 2) = 497;
        }
        at(2, 3) = LCD_GLYPH_EQUALS;
        if (!live) {
            if (mode <= 7) {
                const BYTE preset[3] = {rec[REC_C_PRESET], rec[REC_C_PRESET + 1], rec[REC_C_PRESET_3]};
                PlaceF6(0, 2, 4, preset);
            } else {
                const BYTE gate[3] = {rec[REC_C8_B], rec[REC_C8_B + 1], m_Program.Params.CounterExtra(std::clamp(n, 1, 31))};
                const CString t = ParamText(gate, 4, 1);
                text(1, 4, t.Left(2));
                if (t.GetLength() == 4 && isConstant(t))
                    at(1, 6) = LCD_GLYPH_POINT, text(1, 7, t.Mid(2, 2));
                else
                    text(1, 6, t.Mid(2, 2)), at(1, 8) = LCD_GLYPH_BLANK;
                text(1, 9, "Sec");
                const BYTE on[3] = {rec[REC_C8_A], rec[REC_C8_A + 1], rec[REC_C8_A_3]};
                const BYTE off[3] = {rec[REC_C8_C], rec[REC_C8_C + 1], rec[REC_C8_C_3]};
                PlaceF6(0, 2, 4, on);
                PlaceF6(0, 3, 4, off);
            }
        } else {
            const std::int32_t* v = LiveRow(m_Live.Counter, n);
            if (mode <= 7) {
                text(1, 4, Format("%.6d", v[0]).Left(6));
                text(2, 4, Format("%.6d", v[1]).Left(6));
            } else {
                // The measured value, hundredths, as dd.dd.
                split(1, Format("%.4d", v[3]));
                text(2, 4, Format("%.6d", v[4]).Left(6));
                text(3, 4, Format("%.6d", v[5]).Left(6));
            }
        }
        break;
    }
    case LK_T: {
        LcdCursorCell = 13;
        if (mode == 0) {
            noParameter();
            break;
        }
        const int tb = rec[REC_MODE] & 15;
        // Time bases 1 to 3 count in seconds (0.01 s, 0.1 s, 1 s), 4 in
        // minutes: OK on the unit reads the base back from it.
        text(2, 9, tb >= 1 && tb <= 3 ? "Sec" : "Min");
        PutLcdText(33, "T");
        at(2, 3) = LCD_GLYPH_EQUALS;
        if (!live) {
            const BYTE preset[3] = {rec[REC_T_PRESET], rec[REC_T_PRESET + 1], rec[REC_T_PRESET_3]};
            const CString t = ParamText(preset, 4, 1);
            placeTime(2, t, tb, t.GetLength() == 4 && t[0] < 'A' && t[0] != ' ');
        } else {
            const std::int32_t* v = LiveRow(m_Live.Timer, n);
            const CString set = Format("%.4d", v[1]);
            for (int r = 1; r <= 2; ++r) {
                const CString t = Format("%.4d", v[r - 1]);
                if (set.GetLength() == 4)
                    placeTime(r, t, tb, true);
                else
                    text(r, 4, t.Left(2));
            }
        }
        break;
    }
    case LK_R: {
        LcdCursorCell = 13;
        if (mode == 0) {
            noParameter();
            break;
        }
        PutLcdText(32, "ON");
        if (mode != 4)
            PutLcdText(48, "OFF");
        auto twoDigits = [&](int r, int c, int bcd) { text(r, c, Format("%.2d", BcdToInt(bcd))); };
        if (mode == 1 || mode == 2) {
            PutLcdWeekday(rec[REC_R_ON_DAY] % 7, 36, 37);
            PutLcdWeekday(rec[REC_R_OFF_DAY] % 7, 52, 53);
            for (int r = 2; r <= 3; ++r) {
                const int b = r == 2 ? REC_R_ON_TIME : REC_R_OFF_TIME;
                twoDigits(r, 7, rec[b]);
                at(r, 9) = LCD_GLYPH_COLON;
                twoDigits(r, 10, rec[b + 1]);
            }
        } else if (mode == 3) {
            for (int r = 2; r <= 3; ++r) {
                const int b = r == 2 ? REC_R_ON_TIME : REC_R_OFF_TIME;
                twoDigits(r, 4, rec[r == 2 ? REC_R_ON_DAY : REC_R_OFF_DAY]);
                at(r, 6) = LCD_GLYPH_POINT;
                twoDigits(r, 7, rec[b]);
                at(r, 9) = LCD_GLYPH_POINT;
                twoDigits(r, 10, rec[b + 1]);
            }
        } else if (mode == 4) {
            // The weekday stands where the up and down keys step it and OK
            // reads it back: row 3, columns 2 and 3.
            PutLcdWeekday(rec[REC_R_OFF_DAY] % 7, 50, 51);
            twoDigits(3, 5, rec[REC_R_ON_TIME]);
            at(3, 7) = LCD_GLYPH_COLON;
            twoDigits(3, 8, rec[REC_R_ON_TIME + 1]);
            at(3, 10) = LCD_GLYPH_COLON;
            twoDigits(3, 11, rec[REC_R_OFF_TIME + 1]);
        }
        if (live && mode <= 4) {
            const LadderClock c = ElementClock();
            if (mode == 1 || mode == 2) {
                PutLcdWeekday(c.Weekday, 20, 21);
                text(1, 7, Format("%.2d:%.2d", c.Hour, c.Minute));
            } else if (mode == 3) {
                text(1, 4, Format("%.2d.%.2d.%.2d", c.Year, c.Month, c.Day));
            } else {
                PutLcdWeekday(c.Weekday, 18, 19);
                text(1, 5, Format("%.2d:%.2d:%.2d", c.Hour, c.Minute, c.Second));
            }
        }
        break;
    }
    case LK_G: {
        if (mode == 0) {
            noParameter();
            LcdCursorCell = 13;
            break;
        }
        PutLcdText(17, "Ax=");
        PutLcdText(25, "V");
        PutLcdText(49, "G =");
        PutLcdText(57, "V");
        if (mode <= 3) {
            PutLcdText(33, "Ay=");
            PutLcdText(41, "V");
        }
        if (!live) {
            const BYTE compare[3] = {rec[REC_G_REFERENCE], rec[REC_G_REFERENCE + 1], rec[REC_G_REFERENCE_3]};
            PlaceF4(0, 3, 4, compare);
            PutComparatorInput(20, rec[REC_G_INPUT_KIND], rec[REC_G_INPUT_NUMBER]);
            if (mode <= 3)
                PutComparatorInput(36, rec[REC_G_INPUT_KIND + 1], rec[REC_G_INPUT_NUMBER + 1]);
        } else {
            const std::int32_t* v = LiveRow(m_Live.G, n);
            split(1, Format("%.4d", v[0]));
            split(3, Format("%.4d", v[2]));
            if (mode < 4)
                split(2, Format("%.4d", v[1])), PutLcdText(41, "V");
        }
        break;
    }
    case LK_PI: {
        text(3, 11, "Sec");
        if (!page2) {
            at(3, 15) = LCD_GLYPH_DIGIT0 + 1;
            name(1, "Kp="), name(2, "Ti="), name(3, "Td=");
            if (!live) {
                PlaceF5(0, 1, rec + REC_PI_VALUES, true, false);
                PlaceF5(0, 2, rec + REC_PI_VALUES + REC_VALUE_BYTES, true, false);
                PlaceF5(0, 3, rec + REC_PI_VALUES + 2 * REC_VALUE_BYTES, false, true);
            } else {
                const std::int32_t* v = LiveRow(m_Live.PI, n);
                PlaceL5(0, 0, v[0]), PlaceL5(0, 1, v[3]), PlaceL5(0, 2, v[4]), PlaceL5(0, 3, v[5]);
            }
            break;
        }
        at(3, 15) = LCD_GLYPH_DIGIT0 + 2;
        name(1, "SV="), name(2, "PV="), name(3, "Ts=");
        text(2, 11, "Sec");
        // Row 1 whole, row 2 with one decimal, row 3 with two.
        auto place = [&](int r, const CString& t, bool five) {
            if (!five) {
                text(r, 5, t.Left(4));
                if (r == 1)
                    at(1, 9) = LCD_GLYPH_BLANK;
            } else if (r == 1) {
                text(1, 5, t.Left(5));
            } else if (r == 2) {
                text(2, 5, t.Left(4)), at(2, 9) = LCD_GLYPH_POINT, text(2, 10, t.Mid(4, 1));
            } else {
                text(3, 5, t.Left(3)), at(3, 8) = LCD_GLYPH_POINT, text(3, 9, t.Mid(3, 2));
            }
        };
        if (!live) {
            for (int r = 1; r <= 3; ++r) {
                const CString t = ParamText(rec + REC_PI_VALUES + REC_VALUE_BYTES * (r + 2), 5, 2);
                place(r, t, t.GetLength() == 5);
            }
        } else {
            const std::int32_t* v = LiveRow(m_Live.PI, n);
            PlaceL5(0, 1, v[6]);
            place(2, Format("%.5d", v[7]), true);
            place(3, Format("%.5d", v[8]), true);
        }
        break;
    }
    case LK_AR: {
        // The relay knows modes 1 and 2; any other stored mode lists as mode 1.
        const bool mode1 = mode != 2;
        if (!page2) {
            at(3, 15) = LCD_GLYPH_DIGIT0 + 1;
            if (mode1)
                name(1, "L1="), name(2, "L2="), name(3, "ML=");
            else
                name(1, "L0="), name(2, "L1="), name(3, "L2=");
            PlaceArFirstPage(0, rec, n);
            break;
        }
        at(3, 15) = LCD_GLYPH_DIGIT0 + 2;
        const int s = mode1 ? 0 : 1;
        if (mode1) {
            static const char* const kNames[4] = {"S =", "R =", "A =", "B ="};
            for (int r = 0; r < 4; ++r)
                name(r, kNames[r]);
        } else {
            name(1, "L3="), name(2, "ML="), name(3, "Ta=");
        }
        if (!live) {
            for (int r = s; r <= s + 1; ++r) {
                const CString t = ParamText(rec + REC_AR_VALUES + REC_VALUE_BYTES * (3 + r - s), 5, 2);
                if (t.GetLength() == 5) {
                    text(r, 5, t);
                } else {
                    text(r, 5, t.Left(4));
                    at(r, 9) = LCD_GLYPH_BLANK;
                }
            }
            if (mode1) {
                const CString t = ParamText(rec + REC_AR_VALUES + 5 * REC_VALUE_BYTES, 4, 2);
                if (t.GetLength() == 4 && t[0] == '0')
                    text(2, 5, t.Left(2)), at(2, 7) = LCD_GLYPH_POINT, text(2, 8, t.Mid(2, 2));
                else
                    text(2, 5, t.Left(4));
                PlaceF5(0, 3, rec + REC_AR_VALUES + 6 * REC_VALUE_BYTES, false, false);
            } else {
                const CString t = ParamText(rec + REC_AR_VALUES + 5 * REC_VALUE_BYTES, 5, 2);
                if (t.GetLength() == 5 && t[0] == '0')
                    text(3, 5, t.Left(4)), at(3, 9) = LCD_GLYPH_POINT, text(3, 10, t.Mid(4, 1));
                else
                    text(3, 5, t.Left(4));
            }
        } else {
            const std::int32_t* v = LiveRow(m_Live.AR, n);
            text(s, 5, Format("%.5d", v[4]).Left(5));
            text(s + 1, 5, Format("%.5d", v[5]).Left(5));
            const double f = LadderLiveValues::AsFloat(v[6]);
            const int whole = int(std::trunc(f));
            if (mode1) {
                text(2, 5, Format("%.2d.%.2d", whole, int((f - std::floor(f)) * 100)));
                PlaceL5(0, 3, v[7]);
            } else {
                CString t = Format("%d.%d", whole, int((f - std::floor(f)) * 10));
                while (t.GetLength() < 6)
                    t = " " + t;
                text(3, 5, t.Left(6));
            }
        }
        break;
    }
    case LK_AS:
    case LK_MD: {
        name(1, "V1="), name(2, "V2="), name(3, "V3=");
        if (!live) {
            for (int r = 1; r <= 3; ++r)
                PlaceF5(0, r, rec + REC_ASMD_VALUES + REC_VALUE_BYTES * (r - 1), false, false);
        } else {
            const std::int32_t* v = ek.Code == LK_MD ? LiveRow(m_Live.MD, n) : LiveRow(m_Live.AS, n);
            for (int r = 0; r < 4; ++r)
                PlaceL5(0, r, v[r]);
        }
        break;
    }
    case LK_MU: {
        // Always the stored values.
        name(1, "ID="), name(2, "V1="), name(3, "V2=");
        const int id = 100 * rec[REC_MU_SLAVE_HUNDREDS] + 10 * (rec[REC_MU_SLAVE] >> 4) + (rec[REC_MU_SLAVE] & 15);
        at(1, 4) = CharToGlyph(NibbleToHex((unsigned char)((id / 16) & 15)));
        at(1, 5) = CharToGlyph(NibbleToHex((unsigned char)(id % 16)));
        if (rec[REC_MU_VALUE] == 0x80) {
            text(2, 4, "DR" + TwoHex(rec[REC_MU_VALUE + 1]));
        } else {
            const int v = (BcdToInt(rec[REC_MU_VALUE]) * 100 + BcdToInt(rec[REC_MU_VALUE + 1])) * 100 + BcdToInt(rec[REC_MU_VALUE + 2]);
            text(2, 4, Format("%.4X", v & 0xFFFF));
        }
        text(3, 4, "DR" + TwoHex(rec[REC_MU_REGISTER]));
        break;
    }
    case LK_MX: {
        PutLcdText(17, "V");
        PutLcdText(33, "V");
        at(1, 3) = at(2, 3) = LCD_GLYPH_EQUALS;
        at(3, 15) = LCD_GLYPH_DIGIT0 + (page2 ? 2 : 1);
        at(1, 2) = LCD_GLYPH_DIGIT0 + (page2 ? 2 : 0);
        at(2, 2) = LCD_GLYPH_DIGIT0 + (page2 ? 3 : 1);
        const int firstValue = page2 ? 2 : 0;
        if (!live) {
            PlaceF5(0, 1, rec + REC_MX_VALUES + REC_VALUE_BYTES * firstValue, true, false);
            PlaceF5(0, 2, rec + REC_MX_VALUES + REC_VALUE_BYTES * (firstValue + 1), true, false);
        } else {
            if (!page2)
                PlaceL5(0, 0, MxOutput(m_Live, n));
            PlaceL5(0, 1, MxValue(m_Live, n, firstValue));
            PlaceL5(0, 2, MxValue(m_Live, n, firstValue + 1));
        }
        break;
    }
    default:
        break;
    }
}

void CLadderPanel::ShowNewBlockParamScreen()
{
    LcdCursorCell = 0;
    LcdMenuState = MENU_STATE_BLOCK_SCREEN;
    BuildFunctionBlockEditScreen(' ', 'T', 1);
    LcdCursorGlyph = LcdCells[LcdCursorCell];
}
