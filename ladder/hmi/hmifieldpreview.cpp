// How the text-screen editor shows a field: a preset row with the set values
// of the block's parameter record, a current-value row or an inline field
// with '#' where the relay shows the value, and the clock preset group over
// three lines. Cells are written only inside the current screen, and inline
// fields only inside their own line.
#include "ladder/hmi/ladhmitextdlg.h"
#include "platform/core/bytecodec.h"

#include "ladder/model/ladderprogram.h"
#include "shell/shelldlg.h"
#include "ladder/panel/ladderpanel.h"

namespace lad {

namespace {

// The cast keeps characters above 127 from becoming negative glyph numbers. '0' gives 295 and 'A'
// gives 312.
int Glyph(char c) { return static_cast<unsigned char>(c) + 247; }
const char* const kWeekdays[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

} // namespace

void CHmiTextDlg::FieldValueText(char letter, int number, int rowMode, int* value)
{
    // Without a host the caller's array stays untouched, so RenderField zeroes it beforehand.
    if (!m_pHost)
        return;
    FormatFieldSetValue(m_pHost->Program(), letter, number, rowMode, value);
}

// Draws the field whose marker byte stands at `position`, taking its kind from the record and not
// from a parameter. Only glyphs are written, never bytes, and a cell without a field marker draws
// nothing.
void CHmiTextDlg::RenderField(char letter, int number, int rowMode, int position)
{
    if (position < 0 || position >= hmi::CELLS)
        return;
    HmiScreenRecord& r = Current();
    const BYTE marker = r.bytes[position];
    const int lineEnd = 16 * (position / 16 + 1);
    // Rows reach over their line (the clock group over three); inline fields
    // stay inside theirs.
    const int limit = marker == hmi::MARK_INLINE ? lineEnd : hmi::CELLS;
    // All drawing goes through here, and cells past the limit are silently dropped, so the layouts
    // below need no checks of their own.
    auto put = [&](int k, int g) {
        if (position + k < limit)
            r.nGlyph[position + k] = g;
    };
    auto text = [&](int k, const char* t) {
        for (; *t; ++t, ++k)
            put(k, Glyph(*t));
    };
    const int hi = Glyph(HmiHexDigit(number >> 4)), lo = Glyph(HmiHexDigit(number));
    // The timer, counter and clock records are all looked up with the same number, whatever the
    // letter; each mode has a meaning only in its own letter's case. A missing record gives mode
    // 0.
    auto record = [&](ParamTable t) -> const BYTE* { return m_pHost ? m_pHost->Program().Params.Record(t, number) : nullptr; };
    const BYTE* timer = record(PT_T);
    const int timeBase = timer ? timer[1] & 15 : 0;
    const BYTE* counter = record(PT_C);
    const int counterMode = counter ? counter[1] >> 4 : 0;
    const BYTE* clock = record(PT_R);
    const int clockMode = clock ? clock[1] >> 4 : 0;
    int outputType = 1;
    if (m_pHost && number >= 1 && number <= 4) {
        // Outputs 1 to 4 use settings rows 6 to 9. The stored value plus 1 is the type, and values
        // outside 1 to 4 fall back to 1. A stored 1 gives type 2, which is shown in mA.
        outputType = m_pHost->Program().SettingsBlock[5 + number][0] + 1;
        if (outputType < 1 || outputType > 4)
            outputType = 1;
    }
    const bool milliamps = outputType == 2 || outputType == 4;

    if (marker == hmi::MARK_PRESET_ROW) {
        int w[16];
        for (int& g : w)
            g = 0;
        put(1, Glyph(letter)), put(2, hi), put(3, lo), put(4, hmi::GLYPH_EQUAL);
        FieldValueText(letter, number, rowMode, w);
        // 312 is the glyph of 'A', so a first cell below it that is not blank means a number.
        // Otherwise the set value is an operand name, which gets no decimal point.
        const bool digit = w[0] < 312 && w[0] != hmi::GLYPH_BLANK;
        // dd.dd or four cells from cell 5, as timers of time base 1 show.
        auto fixed2 = [&](int at) {
            if (digit) {
                // The value comes as bare digits: 1, 2, 3, 4 are drawn as 12.34 over five cells.
                put(at, w[0]), put(at + 1, w[1]), put(at + 2, hmi::GLYPH_POINT), put(at + 3, w[2]), put(at + 4, w[3]);
            } else {
                for (int i = 0; i < 4; ++i)
                    put(at + i, w[i]);
            }
        };
        switch (letter) {
        case 'D':
            // The two-letter name moves the number, the equal sign and the value one cell to the
            // right.
            put(2, Glyph('R')), put(3, hi), put(4, lo), put(5, hmi::GLYPH_EQUAL);
            for (int i = 0; i < 6; ++i)
                put(6 + i, w[i]);
            break;
        case 'T':
            // The time base places the point: 1 shows two decimals, 2 shows one, 3 and 4 show
            // whole numbers in seconds or minutes. Another base leaves the value cells as they
            // are.
            if (timeBase == 1) {
                fixed2(5);
                text(10, "Sec");
            } else if (timeBase == 2) {
                if (digit) {
                    put(5, w[0]), put(6, w[1]), put(7, w[2]), put(8, hmi::GLYPH_POINT), put(9, w[3]);
                } else {
                    put(5, w[0]), put(6, w[1]);
                }
                text(10, "Sec");
            } else if (timeBase == 3 || timeBase == 4) {
                for (int i = 0; i < 4; ++i)
                    put(5 + i, w[i]);
                put(9, hmi::GLYPH_BLANK);
                text(10, timeBase == 3 ? "Sec" : "Min");
            }
            break;
        case 'C':
            if (counterMode != 8) {
                for (int i = 0; i < 6; ++i)
                    put(5 + i, w[i]);
            } else if (rowMode == 1) {
                fixed2(5);
                text(10, "Sec");
            } else if (rowMode == 2 || rowMode == 3) {
                for (int i = 0; i < 6; ++i)
                    put(5 + i, w[i]);
                // The glyph in cell 11 tells the second and third preset rows apart, since all
                // rows carry the same counter name.
                put(11, rowMode == 2 ? HT_GLYPH_PRESET2 : HT_GLYPH_PRESET3);
            }
            break;
        case 'G':
            fixed2(5);
            put(10, Glyph('V'));
            if (rowMode == 1 || rowMode == 2)
                put(12, Glyph(rowMode == 1 ? 'x' : 'y'));
            break;
        case 'O':
            put(1, Glyph('A')), put(2, Glyph('Q')), put(3, hi), put(4, lo), put(5, hmi::GLYPH_EQUAL);
            fixed2(6);
            put(11, w[4]), put(12, w[5]);
            break;
        case 'R': {
            // Only the group's first row shows the clock's name.
            if (rowMode == 2 || rowMode == 3)
                put(1, hmi::GLYPH_BLANK), put(2, hmi::GLYPH_BLANK), put(3, hmi::GLYPH_BLANK);
            // Cells 16 and 32 on from the start are the beginnings of the next two lines, which
            // belong to the group and are blanked under the name.
            for (int i = 0; i < 5; ++i)
                put(16 + i, hmi::GLYPH_BLANK), put(32 + i, hmi::GLYPH_BLANK);
            if (!clock)
                break;
            auto weekday = [&](int at, BYTE b) {
                // The remainder keeps the index inside the seven names, with 0 as Sunday.
                put(at, Glyph(kWeekdays[b % 7][0])), put(at + 1, Glyph(kWeekdays[b % 7][1]));
            };
            auto bcd = [&](int at, BYTE b) {
                const int v = BcdToInt(b);
                put(at, hmi::GLYPH_DIGIT0 + v / 10 % 10), put(at + 1, hmi::GLYPH_DIGIT0 + v % 10);
            };
            if (clockMode == 1 || clockMode == 2 || clockMode == 3) {
                const bool date = clockMode == 3;
                // Mode 3 holds dates, written with points; modes 1 and 2 hold weekdays and times,
                // written with a colon.
                const int sep = date ? hmi::GLYPH_POINT : Glyph(':');
                if (date)
                    bcd(5, clock[2]), bcd(8, clock[3]);
                else
                    weekday(5, clock[2]), weekday(8, clock[3]);
                put(7, hmi::GLYPH_MINUS);
                // Offsets 21 and 37 are cell 5 of the group's second and third lines, which carry
                // the ON and the OFF values.
                bcd(21, clock[4]), put(23, sep), bcd(24, clock[5]), text(26, "ON");
                bcd(37, clock[6]), put(39, sep), bcd(40, clock[7]), text(42, "OFF");
            } else if (clockMode == 4) {
                // Mode 4 shows a single weekday, one full time on the second line and just the
                // part behind the colon on the third.
                weekday(8, clock[3]);
                bcd(21, clock[4]), put(23, Glyph(':')), bcd(24, clock[5]);
                put(39, Glyph(':')), bcd(40, clock[7]);
            }
            break;
        }
        default: break;
        }
        return;
    }

    if (marker == hmi::MARK_VALUE_ROW) {
        put(1, Glyph(letter)), put(2, hi), put(3, lo), put(4, hmi::GLYPH_EQUAL);
        switch (letter) {
        case 'D':
            put(2, Glyph('R')), put(3, hi), put(4, lo), put(5, hmi::GLYPH_EQUAL);
            text(6, "######");
            break;
        case 'T':
            // The placeholders follow the preset row's layout, with the point and the unit in the
            // same cells for each time base.
            if (timeBase == 1)
                text(5, "##.##Sec");
            else if (timeBase == 2)
                text(5, "###.#Sec");
            else if (timeBase == 3)
                text(5, "#### Sec");
            else if (timeBase == 4)
                text(5, "#### Min");
            break;
        case 'C': text(5, "######"); break;
        case 'R': text(5, clockMode == 3 ? "##.##.##" : "## ##:##"); break;
        case 'A': text(5, "##.##V"); break;
        case 'I': case 'X': case 'Z': case 'M': text(5, "###"); break;
        case 'W':
            put(1, Glyph('A')), put(2, Glyph('T')), put(3, hi), put(4, lo), put(5, hmi::GLYPH_EQUAL);
            text(6, "#####.#");
            // The "#####.#" text ends at cell 12, so the degree sign and the C follow directly.
            put(13, HT_GLYPH_DEGREE), put(14, Glyph('C'));
            break;
        case 'O':
            put(1, Glyph('A')), put(2, Glyph('Q')), put(3, hi), put(4, lo), put(5, hmi::GLYPH_EQUAL);
            text(6, "##.##");
            if (milliamps)
                text(11, "mA");
            else
                put(11, Glyph('V')), put(12, hmi::GLYPH_BLANK);
            break;
        default: break;
        }
        return;
    }

    if (marker == hmi::MARK_INLINE) {
        CString shown;
        // The first digit is made a CString so that + joins the two; adding two plain characters
        // would give a number.
        const CString nn = CString(HmiHexDigit(number >> 4)) + HmiHexDigit(number);
        switch (letter) {
        // Each text has the width ApplyField reserves for its letter; a longer one would overwrite
        // the glyphs of the cells behind the field.
        case 'T': shown = "#T" + nn + "#"; break;
        case 'A': shown = "#A" + nn + "#"; break;
        case 'D': shown = "#DR" + nn + "#"; break;
        case 'C': shown = counterMode == 8 ? "#C" + nn : "#C" + nn + "##"; break;
        case 'I': case 'X': case 'Z': case 'M': shown = CString("#") + letter + nn; break;
        case 'W': shown = "#AT" + nn + "##"; break;
        case 'O': shown = "#AQ" + nn + "#"; break;
        default: break;
        }
        // An unlisted letter leaves the text empty, and nothing is drawn.
        text(0, shown.GetString());
    }
}

} // namespace lad
