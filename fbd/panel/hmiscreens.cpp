// The text display screens on the LCD: a text display block's 64 bytes turned
// into glyphs, with value rows, the phone row, inline value fields and the
// two-cell glyphs, and the live values they show (simulation, relay or
// placeholders).
#include "fbd/panel/frontpanel.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/blocks.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "link/linkglobals.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace {

// The ten digit glyphs run on from G_DIGIT0, so a digit is drawn by adding 0 to 9 to it: 7 becomes
// 302. Values outside that range would land on other glyphs, which is why the formatters below
// reduce to one decimal digit before adding.
enum : int {
    G_HASH = 282, G_MINUS = 292, G_POINT = 293, G_DIGIT0 = 295, G_COLON = 305, G_EQUAL = 308,
    G_DEGREE = 3020, G_UPPER = 496, G_LOWER = 497,
};

// Only the low four bits count, so a caller may pass a whole byte: for 0x1A, Hex2 passes 1 for the
// first digit and 0x1A for the second, which is masked to 10.
char NibbleToHexChar(int v) { return HexDigitChar(unsigned(v) & 15); }

// The block type of an operand kind letter; 0 for another letter.
int OperandType(char kind)
{
    // The zero result doubles as a test: RenderHmiValueRow takes it to mean that the row's kind is
    // not an on/off operand and goes on to the numbered blocks.
    switch (kind) {
    case 'I': return TYPE_INPUT;
    case 'X': return TYPE_X;
    case 'Z': return TYPE_Z;
    case 'M': return TYPE_MARKER;
    case 'N': return TYPE_N;
    default: return 0;
    }
}

// The diagram's blocks in list order; none without a diagram.
const std::deque<CItemBase*>& BlocksOf(const CDiagramModel* diagram)
{
    // A static empty list lets the function return a reference in both cases, so the callers'
    // loops need no check for a missing diagram.
    static const std::deque<CItemBase*> kNone;
    return diagram ? diagram->m_BlockList.m_List : kNone;
}

// Items of the AT and AQ kinds are found by the last character of their name.
bool NameEndsInDigit(const CItemBase* b, int number)
{
    const CString& n = b->m_strName;
    // A number above 9 matches nothing, because a single character cannot stand for it; the length
    // test keeps an empty name from being indexed at -1.
    return number >= 0 && number <= 9 && n.GetLength() > 0 && n[n.GetLength() - 1] == char('0' + number);
}

} // namespace

// ---------------------------------------------------------------- queries

int CFrontPanel::BlockExists(const CString& name, int blockType) const
{
    // Name and type must both match, since GetOperandLiveValue looks up by name alone; null
    // entries in the list are passed over.
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (!diagram)
        return 0;
    for (const CItemBase* b : diagram->m_BlockList.m_List)
        if (b && b->m_nType == blockType && b->m_strName == name)
            return 1;
    return 0;
}

int CFrontPanel::HasAnalogCompareBlock() const
{
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (!diagram)
        return 0;
    for (const CItemBase* b : diagram->m_BlockList.m_List)
        if (b && b->m_nType == TYPE_COMPARE)
            return 1;
    return 0;
}

// The result has two forms. For the name "A" four glyph numbers go to out[0] to out[3], so the
// caller needs room for four. For other names only out[0] is written, as 0 or 1, and it stays
// untouched when no block has the name; callers therefore set it to 0 first. The index matters
// only for "A".
void CFrontPanel::GetOperandLiveValue(const CString& name, int index, int* out)
{
    if (name != "A") {
        const CDiagramModel* diagram = Doc.PanelDiagram();
        if (!diagram)
            return;
        for (const CItemBase* b : diagram->m_BlockList.m_List)
            if (b && b->m_strName == name)
                out[0] = b->m_nOutput != 0 ? 1 : 0;
        return;
    }
    // The analog input scaled by its channel's gain and offset (gain x input
    // + offset); inputs are numbered from 1.
    const bool known = CAnalogChannels::IsChannel(index - 1);
    // An index that is not a channel gives 0.0 and so shows as 0.00, without reading the input or
    // its scaling.
    double v = known ? Doc.PanelAnalogChannels().Scaled(index - 1, m_live.AnalogIn(index - 1)) : 0.0;
    // All four cells start as the digit 0 because several branches below set only some of them and
    // rely on zeros in the rest.
    for (int i = 0; i < 4; ++i)
        out[i] = G_DIGIT0;
    // Writes the lowest count digits of k, right to left, ending at cell first + count - 1; higher
    // digits of k are dropped.
    auto digits = [&](long k, int first, int count) {
        for (int i = first + count - 1; i >= first; --i, k /= 10)
            out[i] = G_DIGIT0 + int(k % 10);
    };
    if (v > 9999.9)
        v = 9999;
    // From here the size of the value decides how many decimals fit in four cells. At 1000 and
    // above there are none, and adding 0.5 rounds: 1234.6 shows as 1235.
    if (v >= 1000) {
        digits(long(v + 0.5), 0, 4);
    } else if (v > 100) {
        // The cast applies before the division, so this is integer rounding to a whole number:
        // 256.7 gives 2572 / 10 = 257, shown as 0257 with the prefilled leading zero.
        digits(long(v * 10 + 5) / 10, 1, 3);
    } else if (v == 100) {
        // Exactly 100 has its own case because the next branch has room for two whole digits only
        // and would show 00.0; with the prefill this gives 0100.
        out[1] = G_DIGIT0 + 1;
    } else if (v > 10) {
        // k is the value in tenths, rounded: 23.46 gives 2351 / 10 = 235, split into 23, the point
        // and 5.
        const long k = long(v * 100 + 5) / 10; // three significant digits
        digits(k / 10, 0, 2);
        out[2] = G_POINT;
        out[3] = G_DIGIT0 + int(k % 10);
    } else if (v == 10) {
        // Exactly 10 would lose its leading 1 in the branch below, which keeps one whole digit;
        // here the prefilled zeros complete 10.0.
        out[0] = G_DIGIT0 + 1;
        out[2] = G_POINT;
    } else if (v >= 0) {
        // k is the value in hundredths, rounded: 3.456 gives 3461 / 10 = 346, shown as 3.46.
        const long k = long(v * 1000 + 5) / 10;
        out[0] = G_DIGIT0 + int(k / 100 % 10);
        out[1] = G_POINT;
        digits(k % 100, 2, 2);
    } else {
        // The cast truncates toward zero, so -9.5 has whole part -9 and still takes the form with
        // one decimal. The minus uses one cell, which leaves three for the number.
        const long whole = long(v);
        out[0] = G_MINUS;
        if (whole >= -9) {
            // Works on the absolute value in tenths: -3.27 gives 332 / 10 = 33, shown as -3.3.
            const long k = long(std::fabs(v) * 100 + 5) / 10;
            out[1] = G_DIGIT0 + int(k / 10 % 10);
            out[2] = G_POINT;
            out[3] = G_DIGIT0 + int(k % 10);
        } else if (whole >= -99) {
            // Two whole digits fill the last two cells and out[1] keeps its prefilled zero: -25.4
            // gives 259 / 10 = 25, shown as -025.
            const long k = long(std::fabs(v) * 10 + 5) / 10;
            digits(k % 100, 2, 2);
        }
    }
}

// Turns the value into a whole number k scaled by the block type and unit, then splits k into
// digit glyphs. No decimal point is written; the caller places it and must know the scale.
// Counters with a unit other than 8 and the AT and DR types fill six cells, the others only out[0]
// to out[3]. The return value is always 0.
int CFrontPanel::FormatValueGlyphs(int blockType, int unit, int currentFlag, int out[6], float value)
{
    long k = 0;
    switch (blockType) {
    case TYPE_TIMER:
        // Unit 0 keeps two decimals, unit 1 keeps one and higher units none, so 12.34 and 123.4
        // both become 1234 in their own units. The added 0.1 keeps a product such as 1233.9999
        // from being truncated to 1233.
        if (unit == 0) k = long(value * 100 + 0.1);
        else if (unit == 1) k = long(value * 10 + 0.1);
        else if (unit >= 2) k = long(value);
        break;
    case TYPE_COUNTER:
        // Unit 8 with a clear flag is how HmiValueRow::Counter asks for a time in hundredths; a
        // current count is taken as a whole number whatever the unit.
        k = unit == 8 && currentFlag == 0 ? long(value * 100 + 0.1) : long(value);
        break;
    case TYPE_COMPARE: k = long(value * 100 + 0.1); break;
    case TYPE_AT:
    case TYPE_AQ: k = long(value); break;
    // The nudge goes away from zero on both sides, so truncation does not take a unit off a value
    // lying just short of a whole number.
    case TYPE_DR: k = value >= 0 ? long(value + 0.1) : long(value - 0.1); break;
    default: break;
    }
    // Taking the absolute value first keeps the remainder from being negative, which would give a
    // glyph below G_DIGIT0.
    auto digit = [](long v) { return G_DIGIT0 + int(std::labs(v) % 10); };
    if (blockType == TYPE_COUNTER && unit != 8) {
        // The top digit is taken before the loop consumes k: 123456 gives 1 here, then the loop
        // fills 6, 5, 4, 3, 2 from the right.
        out[0] = digit(k / 100000);
        for (int i = 5; i >= 1; --i, k /= 10)
            out[i] = digit(k);
    } else if (blockType == TYPE_AT || blockType == TYPE_DR) {
        // The first cell is reserved for the sign, a blank when not negative, so the digits stay
        // in place as the sign changes: -42 becomes a minus and 00042.
        out[0] = k < 0 ? int(G_MINUS) : int(LCD_GLYPH_BLANK);
        k = std::labs(k);
        for (int i = 5; i >= 1; --i, k /= 10)
            out[i] = digit(k);
    } else {
        // Only the lowest four digits are kept and the sign is not shown: k = 12345 would appear
        // as 2345.
        for (int i = 3; i >= 0; --i, k /= 10)
            out[i] = digit(k);
    }
    // A current value exists only while simulating or online; otherwise it is replaced by hashes.
    // Presets, passed with flag 0, are shown in any state. All six cells are written, even for the
    // four-digit types, so out must never be shorter than six.
    if (currentFlag == 1 && !Doc.PanelSimulating() && !Relay.PanelOnline())
        for (int i = 0; i < 6; ++i)
            out[i] = G_HASH;
    return 0;
}

// ---------------------------------------------------------------- rendering

namespace {

// One row of the LCD being written: columns of row r, bounded by the buffer.
struct RowWriter {
    CPanelLcd* lcd;
    // The buffer index of the row's column 0; columns passed to the methods are relative to it.
    int base;
    void Put(int col, int glyph) const
    {
        // The limit is the buffer, not the row: column 16 lands in column 0 of the next row, as
        // the second half of a two-cell glyph begun in column 15 does. Indexes outside the buffer
        // are dropped.
        const int i = base + col;
        if (i >= 0 && i < CFrontPanel::LCD_BUFFER)
            lcd->SetCell(i, glyph);
    }
    void Char(int col, char c) const { Put(col, CFrontPanel::CharToGlyph(c)); }
    // Writes just the characters given and clears nothing after them, so callers pad a shorter
    // word themselves, as with "ON " against "OFF".
    void Text(int col, const char* text) const
    {
        for (; *text; ++text, ++col)
            Char(col, *text);
    }
    void Hex2(int col, int n) const
    {
        Char(col, NibbleToHexChar(n >> 4));
        Char(col + 1, NibbleToHexChar(n));
    }
    void Notation(int col, const CString& text) const
    {
        for (int i = 0; i < text.GetLength(); ++i)
            Char(col + i, text[i]);
    }
    // Both ends are included: Hashes(5, 7) writes three cells.
    void Hashes(int from, int to) const
    {
        for (int c = from; c <= to; ++c)
            Put(c, G_HASH);
    }
};

} // namespace

void CFrontPanel::RenderHmiScreenAside(int screen, int* glyphs)
{
    // Rendered offline, outside a value edit; what the LCD showed, the run
    // mode, the value edit and the cursor's glyph come back afterwards.
    int shown[LCD_VISIBLE];
    // Only the visible cells are saved and restored, and the caller's glyphs array must hold
    // LCD_VISIBLE entries.
    std::copy(m_lcd.Cells(), m_lcd.Cells() + LCD_VISIBLE, shown);
    const int runMode = m_menus.Running(), valueEdit = m_textScreens.ValueEdit();
    const int savedGlyph = m_lcd.SavedGlyph();
    // Both must be cleared before the render: the running state would select live values, and a
    // value edit would keep the old cells and leave rows undrawn, mixing the present screen into
    // the copy.
    m_menus.SetRunning(0);
    m_textScreens.SetValueEdit(0);
    RenderHmiScreen(screen);
    std::copy(m_lcd.Cells(), m_lcd.Cells() + LCD_VISIBLE, glyphs);
    m_lcd.SetCells(0, shown, LCD_VISIBLE);
    m_menus.SetRunning(runMode);
    m_textScreens.SetValueEdit(valueEdit);
    // RenderHmiScreen may end by saving the glyph under the cursor, taken here from the other
    // screen, so the earlier one is put back last.
    m_lcd.SetSavedGlyph(savedGlyph);
}

void CFrontPanel::RenderHmiScreen(int screen)
{
    // The row renderers mark the fields again as they draw them, so starts from the previous
    // render must go first.
    m_textScreens.ClearFieldStarts();
    // During a value edit the old cells and digits stay, since the renderers leave out the parts
    // being edited and would not draw them again.
    if (!m_textScreens.ValueEdit()) {
        m_lcd.Blank(0, LCD_VISIBLE);
        m_menus.ClearDigits();
    }
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (diagram) {
        const CString name = "H" + PanelHex2(screen);
        for (const CItemBase* item : diagram->m_BlockList.m_List) {
            // The cast gives null for a null entry as well as for another block type, so one test
            // covers both.
            const CHMI* h = dynamic_cast<const CHMI*>(item);
            if (!h || h->m_strName != name)
                continue;
            for (int r = 0; r < 4; ++r) {
                // The text is four rows of 16 bytes, and the first byte of each selects how the
                // whole row is drawn: 0xF0 or 0xF1 a value row, 0xF3 the phone row, anything else
                // plain text with inline fields.
                const char* row = h->m_achText + 16 * r;
                const BYTE first = BYTE(row[0]);
                if (first == 0xF0 || first == 0xF1) {
                    RenderHmiValueRow(r, row);
                } else if (first == 0xF3) {
                    if (m_menus.Running()) {
                        // These cells are absolute and do not follow r. Blanking from cell 16 also
                        // clears rows already drawn, while the loop still draws the rows after
                        // this one.
                        PutLcdText(0, "PHONE");
                        m_lcd.Blank(16, LCD_VISIBLE);
                    } else {
                        // Adding 247 maps character digits straight to digit glyphs: '0' is 48 and
                        // 48 + 247 = 295, which is G_DIGIT0.
                        for (int c = 1; c < 16; ++c)
                            m_lcd.SetCell(c, BYTE(h->m_achText[c]) + 247);
                    }
                } else {
                    RenderHmiTextRow(r, row);
                }
            }
        }
    }
    // Done after all drawing, so the saved glyph is the new content of the cursor's cell; a cursor
    // outside the buffer is ignored.
    if (m_lcd.Cursor() >= 0 && m_lcd.Cursor() < LCD_BUFFER)
        m_lcd.SaveCursorGlyph();
}

// Byte index and column advance together, so an item must take up as many cells as it has bytes in
// the text.
void CFrontPanel::RenderHmiTextRow(int r, const char* row)
{
    const RowWriter w{&m_lcd, 16 * r};
    for (int c = 0; c < 16;) {
        const BYTE b = BYTE(row[c]);
        if (b == 0xF2) {
            // The field returns its own width, which is at least 1, so the loop always moves on. A
            // field reaching past column 15 simply ends the row.
            c += RenderHmiInlineField(r, c, row);
        } else if (b == 0xFF || b == 0xFE) {
            // The pair's second byte names the glyph; a pair begun in the last
            // column has its second byte in the next row.
            const BYTE index = c < 15 ? BYTE(row[c + 1]) : 0;
            w.Put(c, b == 0xFF ? LCD_GLYPH_FONT16 : LCD_GLYPH_USER16);
            // A USER16 index is stored five higher than it is drawn, so a byte of 7 gives 2; a
            // FONT16 index is used as it is.
            w.Put(c + 1, b == 0xFF ? index : index - 5);
            c += 2;
        } else {
            w.Put(c, DeviceCharToGlyph(b));
            ++c;
        }
    }
}

// Draws the field whose 0xF2 byte is at column j, followed by a kind letter and two hex digits,
// and returns the cells it occupies. The width is returned even when the block is not found, so
// the caller skips the field's remaining bytes instead of drawing them as text.
int CFrontPanel::RenderHmiInlineField(int r, int j, const char* row)
{
    const RowWriter w{&m_lcd, 16 * r};
    const char kind = j < 15 ? row[j + 1] : 0;
    // Bytes past the end of the row read as spaces, so a field begun near the right edge does not
    // read into the next row.
    auto byteAt = [&](int k) { return j + k < 16 ? row[j + k] : ' '; };
    // The two characters are hex digits: "12" means block number 18.
    const int number = 16 * HexCharToInt(byteAt(2)) + HexCharToInt(byteAt(3));
    const bool live = m_menus.Running() != 0;
    const CDiagramModel* diagram = Doc.PanelDiagram();
    int out[6] = {};
    // With fourthCell set, ON is followed by a blank in the third cell, which covers the last F of
    // an earlier OFF. Without it that cell is left as it was.
    auto onOff = [&](int state, bool fourthCell) {
        w.Char(j, 'O');
        if (state) {
            w.Char(j + 1, 'N');
            if (fourthCell)
                w.Put(j + 2, LCD_GLYPH_BLANK);
        } else {
            w.Char(j + 1, 'F');
            w.Char(j + 2, 'F');
        }
    };
    switch (kind) {
    case 'A':
        if (live) {
            // Only the last of the two number characters selects the input. Four cells are written
            // although the field is five wide.
            GetOperandLiveValue("A", byteAt(3) - '0', out);
            for (int i = 0; i < 4; ++i)
                w.Put(j + i, out[i]);
        } else {
            w.Put(j, G_HASH);
            w.Char(j + 1, 'A');
            w.Put(j + 2, HexCharToGlyph(byteAt(2)));
            w.Put(j + 3, HexCharToGlyph(byteAt(3)));
            w.Put(j + 4, G_HASH);
        }
        return 5;
    case 'I': case 'X': case 'Z': case 'M': case 'N': {
        CString name;
        name += kind;
        name += byteAt(2);
        name += byteAt(3);
        int state = 0;
        // The state starts at 0 and is looked up before the existence test; if no block of the
        // right type exists nothing is drawn.
        GetOperandLiveValue(name, 0, &state);
        if (!BlockExists(name, OperandType(kind)))
            return 4;
        const bool marker = kind == 'M' || kind == 'N';
        if (live) {
            // The M and N kinds are the ones that can be selected here, so their state is not
            // redrawn during a value edit. The field start is still marked, because
            // RenderHmiScreen has just cleared the marks.
            if (!marker || !m_textScreens.ValueEdit())
                onOff(state, true);
            if (marker)
                m_textScreens.MarkFieldStart(16 * r + j);
        } else {
            w.Put(j, G_HASH);
            w.Char(j + 1, kind);
            w.Put(j + 2, HexCharToGlyph(byteAt(2)));
            w.Put(j + 3, HexCharToGlyph(byteAt(3)));
        }
        return 4;
    }
    case 'T': {
        const CTimer* found = nullptr;
        int base = 0;
        float value = 0;
        for (const CItemBase* b : BlocksOf(diagram)) {
            const CTimer* t = b && b->m_nType == TYPE_TIMER ? static_cast<const CTimer*>(b) : nullptr;
            // A timer in mode 7 never fills an inline field.
            if (!t || t->m_nMode == 7)
                continue;
            if (t->m_nNumber1 == number) {
                found = t, base = t->m_nTimeBase1, value = t->m_fCurrent1;
                break;
            }
            // Mode 6 timers carry a second number with its own time base and current value; the
            // first match in list order, on either number, ends the search.
            if (t->m_nMode == 6 && t->m_nNumber2 == number) {
                found = t, base = t->m_nTimeBase2, value = t->m_fCurrent2;
                break;
            }
        }
        if (!found)
            return 5;
        if (live) {
            // With flag 1 the digits turn to hashes unless simulating or online; the point placed
            // below remains.
            FormatValueGlyphs(TYPE_TIMER, base, 1, out, value);
            if (base == 0) {
                // The point goes where the scale of FormatValueGlyphs requires: digits 1234 read
                // 12.34 for base 0, 123.4 for base 1, and 1234 with a trailing blank for the rest.
                w.Put(j, out[0]), w.Put(j + 1, out[1]), w.Put(j + 2, G_POINT), w.Put(j + 3, out[2]), w.Put(j + 4, out[3]);
            } else if (base == 1) {
                w.Put(j, out[0]), w.Put(j + 1, out[1]), w.Put(j + 2, out[2]), w.Put(j + 3, G_POINT), w.Put(j + 4, out[3]);
            } else {
                for (int i = 0; i < 4; ++i)
                    w.Put(j + i, out[i]);
                w.Put(j + 4, LCD_GLYPH_BLANK);
            }
        } else {
            w.Put(j, G_HASH);
            w.Char(j + 1, 'T');
            w.Char(j + 2, byteAt(2));
            w.Char(j + 3, byteAt(3));
            w.Put(j + 4, G_HASH);
        }
        return 5;
    }
    case 'C': {
        const CCounter* found = nullptr;
        for (const CItemBase* b : BlocksOf(diagram))
            if (b && b->m_nType == TYPE_COUNTER && static_cast<const CCounter*>(b)->m_nNumber == number) {
                found = static_cast<const CCounter*>(b);
                break;
            }
        // Mode 8 counters show nothing, but the field still takes its six cells.
        if (!found || found->m_nMode == 8)
            return 6;
        // A mode 7 counter shows its on/off output instead of a count, so its field is four cells
        // wide where the others take six.
        const bool compare = found->m_nMode == 7;
        if (live) {
            if (compare) {
                int state = 0;
                GetOperandLiveValue(found->m_strName, 0, &state);
                onOff(state, false);
            } else {
                FormatValueGlyphs(TYPE_COUNTER, 1, 1, out, float(found->m_nCurrent));
                for (int i = 0; i < 6; ++i)
                    w.Put(j + i, out[i]);
            }
        } else {
            w.Put(j, G_HASH);
            w.Char(j + 1, 'C');
            w.Char(j + 2, byteAt(2));
            w.Char(j + 3, byteAt(3));
            if (!compare)
                w.Hashes(j + 4, j + 5);
        }
        return compare ? 4 : 6;
    }
    case 'D': {
        const CDR* found = nullptr;
        for (const CItemBase* b : BlocksOf(diagram))
            if (b && b->m_nType == TYPE_DR && static_cast<const CDR*>(b)->m_nNumber == number) {
                found = static_cast<const CDR*>(b);
                break;
            }
        if (!found)
            return 6;
        if (live) {
            FormatValueGlyphs(TYPE_DR, 1, 1, out, float(found->m_nCurValue));
            for (int i = 0; i < 6; ++i)
                w.Put(j + i, out[i]);
        } else {
            w.Put(j, G_HASH);
            w.Text(j + 1, "DR");
            w.Char(j + 3, byteAt(2));
            w.Char(j + 4, byteAt(3));
            w.Put(j + 5, G_HASH);
        }
        return 6;
    }
    case 'O':
    case 'W': {
        // Both kinds are matched by the last character of the block name, so only numbers 0 to 9
        // can be found.
        const int type = kind == 'O' ? TYPE_AQ : TYPE_AT;
        const CItemBase* found = nullptr;
        for (const CItemBase* b : BlocksOf(diagram))
            if (b && b->m_nType == type && NameEndsInDigit(b, number)) {
                found = b;
                break;
            }
        const int width = kind == 'O' ? 6 : 7;
        if (!found)
            return width;
        if (!live) {
            w.Put(j, G_HASH);
            w.Text(j + 1, kind == 'O' ? "AQ" : "AT");
            w.Char(j + 3, byteAt(2));
            w.Char(j + 4, byteAt(3));
            w.Hashes(j + 5, j + width - 1);
        } else if (kind == 'O') {
            int v = static_cast<const CAQ*>(found)->m_nOutputValue;
            // An output given as a current is scaled by four before formatting: 500 becomes 2000
            // and reads 20.00, where a voltage output reads 05.00.
            if (AqIsCurrent(number))
                v *= 4;
            FormatValueGlyphs(TYPE_AQ, 1, 1, out, float(v));
            w.Put(j, out[0]), w.Put(j + 1, out[1]), w.Put(j + 2, G_POINT), w.Put(j + 3, out[2]), w.Put(j + 4, out[3]);
        } else {
            // The last digit is tenths: 235 gives a blank and 00235, drawn as 0023.5 after the
            // sign cell.
            FormatValueGlyphs(TYPE_AT, 1, 1, out, float(static_cast<const CAT*>(found)->m_nValue));
            for (int i = 0; i < 5; ++i)
                w.Put(j + i, out[i]);
            w.Put(j + 5, G_POINT);
            w.Put(j + 6, out[5]);
        }
        return width;
    }
    default:
        // An unknown kind uses up only the 0xF2 byte, so the bytes after it are drawn as ordinary
        // text.
        return 1;
    }
}

namespace {

// One value row of a text screen being drawn: what the row asks for and the
// helpers its kinds share. Each kind of block draws its own value; the glyph
// buffer is kept from block to block as one row's drawing.
struct HmiValueRow {
    // The members up to live have no defaults and are filled by position in RenderHmiValueRow, so
    // their order must match the initializer there.
    CFrontPanel& panel;
    RowWriter w;
    int r;
    int current;
    int selector;
    bool live;
    int number = 0;
    int out[6] = {};

    // The field that starts at column `col` can be selected.
    void Mark(int col) const { panel.TextScreens().MarkFieldStart(16 * r + col); }
    // The letters, the number in two hex digits and '='.
    void Label(const char* letters, int n) const
    {
        // The label begins in column 1, and its length decides where the value starts: T and 0x1A
        // give T1A= in columns 1 to 4 with the value from column 5, while a two-letter label moves
        // the value to column 6.
        const int len = int(std::strlen(letters));
        w.Text(1, letters);
        w.Hex2(1 + len, n);
        w.Put(3 + len, G_EQUAL);
    }
    // A linked source is shown in place of the value while stopped.
    bool SourceShown(const CString& src) const { return src != " " && !live; }
    // The four glyphs of out[] from `col` with the point after the second.
    void PutPointAfterTwo(int col) const
    {
        w.Put(col, out[0]), w.Put(col + 1, out[1]), w.Put(col + 2, G_POINT), w.Put(col + 3, out[2]),
            w.Put(col + 4, out[3]);
    }

    void Timer(const CTimer* t);
    void Counter(const CCounter* k);
    void Compare(const CAnalogCompare* g);
    void Temperature(const CAT* a);
    void AnalogOutput(const CAQ* q);
    void DataRegister(const CDR* d);
};

void HmiValueRow::Timer(const CTimer* t)
{
    // The number test is made here and not in the row loop, because a mode 6 timer can match on
    // either of its two numbers. When both are equal the first is shown.
    const bool first = t->m_nNumber1 == number;
    if (!first && !(t->m_nMode == 6 && t->m_nNumber2 == number))
        return;
    const int base = first ? t->m_nTimeBase1 : t->m_nTimeBase2;
    Label("T", number);
    w.Text(10, base == 3 ? "Min" : "Sec");
    float value;
    if (!current) {
        const int m = t->m_nMode;
        // The pin holding the first preset depends on the mode: 2 in modes 0, 4, 6 and 7,
        // otherwise 3. The second preset is on pin 3. A wrong pin would show another input's
        // source.
        const int pin = first ? (m == 0 || m == 4 || m == 6 || m == 7 ? 2 : 3) : 3;
        const CString src = panel.GetPinSourceText(t, pin);
        // Marked before the early return, so a field showing its source can be selected too.
        Mark(src != " " ? (first ? 6 : 8) : 5);
        if (SourceShown(src)) {
            // Right-aligned so that the text ends in column 8: three characters start in column 6.
            w.Notation(9 - src.GetLength(), src);
            return;
        }
        value = first ? t->m_fPreset1 : t->m_fPreset2;
    } else {
        value = first ? t->m_fCurrent1 : t->m_fCurrent2;
    }
    // Passing current as the flag hides current values when there is no live source while presets
    // stay visible.
    panel.FormatValueGlyphs(TYPE_TIMER, base, current, out, value);
    if (base == 0) {
        PutPointAfterTwo(5);
    } else if (base == 1) {
        w.Put(5, out[0]), w.Put(6, out[1]), w.Put(7, out[2]), w.Put(8, G_POINT), w.Put(9, out[3]);
    } else {
        for (int i = 0; i < 4; ++i)
            w.Put(5 + i, out[i]);
    }
}

void HmiValueRow::Counter(const CCounter* k)
{
    const bool compare = k->m_nMode == 7;
    Label("C", number);
    if (current) {
        if (compare) {
            if (live) {
                int state = 0;
                panel.GetOperandLiveValue(k->m_strName, 0, &state);
                w.Text(5, state ? "ON " : "OFF");
            } else {
                w.Hashes(5, 7);
            }
        } else {
            panel.FormatValueGlyphs(TYPE_COUNTER, selector, 1, out, float(k->m_nCurrent));
            for (int i = 0; i < 6; ++i)
                w.Put(5 + i, out[i]);
        }
        return;
    }
    // In mode 7 the selector picks one of three settings on neighbouring pins: 1, 2 and 3 give
    // pins 3, 4 and 5. Other modes have one preset, on pin 4.
    const int pin = compare ? selector + 2 : 4;
    const CString src = panel.GetPinSourceText(k, pin);
    Mark(src != " " ? 7 : 5);
    if (compare && selector == 1) {
        w.Text(10, "Sec");
    } else if (compare) {
        w.Put(12, selector == 2 ? G_UPPER : G_LOWER);
    }
    if (SourceShown(src)) {
        w.Notation(9 - src.GetLength(), src);
        return;
    }
    if (compare && selector == 1) {
        // Unit 8 with flag 0 gives hundredths in four digits: 1.5 becomes 150 and reads 01.50.
        // Both arguments are needed, as another unit would format a six-digit count.
        panel.FormatValueGlyphs(TYPE_COUNTER, 8, 0, out, k->m_fFixedTime);
        PutPointAfterTwo(5);
    } else {
        const int v = !compare ? k->m_nPreset : selector == 2 ? k->m_nUpper : k->m_nLower;
        panel.FormatValueGlyphs(TYPE_COUNTER, 1, 0, out, float(v));
        for (int i = 0; i < 6; ++i)
            w.Put(5 + i, out[i]);
    }
}

void HmiValueRow::Compare(const CAnalogCompare* g)
{
    Label("G", number);
    w.Char(10, 'V');
    // Modes 0 to 2 have an Ay input on pin 3, which moves the reference to pin 4; in the other
    // modes the reference is on pin 3.
    const bool withAy = g->m_nMode >= 0 && g->m_nMode <= 2;
    int pin = 0;
    char letter = 0;
    float value = 0;
    if (selector == 1) {
        pin = 2, letter = 'x';
    } else if (selector == 2 && withAy) {
        pin = 3, letter = 'y';
    } else if (selector == 3) {
        pin = withAy ? 4 : 3;
    } else {
        // The label and the unit have been drawn by now, so the row keeps them without a value.
        return; // no Ay in the modes without it
    }
    const CString src = panel.GetPinSourceText(g, pin);
    const bool hasSource = src != " ";
    // A linked input shows the value it carries, an unlinked one its constant. The reference is
    // chosen by the row's current flag instead of by the link.
    if (selector == 1)
        value = hasSource ? g->m_fCurValue1 : g->m_fAxConst;
    else if (selector == 2)
        value = hasSource ? g->m_fCurValue2 : g->m_fAyConst;
    else
        value = current ? g->m_fEffectiveRef : g->m_fRefValue;
    if (letter)
        w.Char(12, letter);
    Mark(hasSource ? (withAy ? 7 : 6) : 5);
    if (SourceShown(src)) {
        w.Notation(5, src);
        return;
    }
    panel.FormatValueGlyphs(TYPE_COMPARE, 0, current, out, value);
    PutPointAfterTwo(5);
}

void HmiValueRow::Temperature(const CAT* a)
{
    // No field is marked, so this row cannot be selected. The last digit is tenths, as in the
    // inline field: 235 reads 0023.5.
    Label("AT", number);
    panel.FormatValueGlyphs(TYPE_AT, selector, current, out, float(a->m_nValue));
    for (int i = 0; i < 5; ++i)
        w.Put(6 + i, out[i]);
    w.Put(11, G_POINT);
    w.Put(12, out[5]);
    w.Put(13, G_DEGREE);
    w.Char(14, 'C');
}

void HmiValueRow::AnalogOutput(const CAQ* q)
{
    Label("AQ", number);
    const bool amps = panel.AqIsCurrent(number);
    if (amps)
        w.Text(11, "mA");
    else
        w.Char(11, 'V');
    const int scale = amps ? 4 : 1;
    if (current) {
        if (!live) {
            // Hashes replace the value by hand here, since FormatValueGlyphs would still give
            // digits if the panel is stopped while the relay is online.
            w.Hashes(6, 7), w.Put(8, G_POINT), w.Hashes(9, 10);
            return;
        }
        panel.FormatValueGlyphs(TYPE_AQ, selector, current, out, float(q->m_nOutputValue * scale));
    } else {
        const CString src = panel.GetPinSourceText(q, 1);
        Mark(src != " " ? 9 : 6);
        if (SourceShown(src)) {
            w.Notation(6, src);
            return;
        }
        // Flag 0 shows the constant in any state, with the same factor as the output: 250 reads
        // 02.50 as a voltage and 10.00 as a current.
        panel.FormatValueGlyphs(TYPE_AQ, selector, 0, out, float(q->m_nConstant * scale));
    }
    PutPointAfterTwo(6);
}

void HmiValueRow::DataRegister(const CDR* d)
{
    Label("DR", number);
    float value;
    if (current) {
        value = float(d->m_nCurValue);
    } else {
        const CString src = panel.GetPinSourceText(d, 2);
        // Column 6 is the sign cell and column 7 the first digit, so the field begins at the sign
        // only when registers are signed. A linked source is marked at column 10.
        Mark(src != " " ? 10 : panel.Settings().SignedRegisters() == 1 ? 6 : 7);
        if (SourceShown(src)) {
            w.Notation(7, src);
            return;
        }
        value = float(d->m_nPreset);
    }
    panel.FormatValueGlyphs(TYPE_DR, selector, current, out, value);
    for (int i = 0; i < 6; ++i)
        w.Put(6 + i, out[i]);
}

} // namespace

// The row's bytes are the marker (0xF1 for the current value, 0xF0 for the preset), the kind
// letter, two characters of number and, at index 5, a digit that selects which of the block's
// settings to show.
void CFrontPanel::RenderHmiValueRow(int r, const char* row)
{
    const BYTE marker = BYTE(row[0]);
    const char kind = row[1];
    HmiValueRow v{*this, RowWriter{&m_lcd, 16 * r}, r, marker == 0xF1 ? 1 : 0, row[5] - '0', m_menus.Running() != 0};
    const RowWriter& w = v.w;
    const CDiagramModel* diagram = Doc.PanelDiagram();
    if (!diagram)
        return;

    if (kind == 'A') {
        const int hi = HexDigitValue(row[2]), lo = HexDigitValue(row[3]);
        const int n = 16 * hi + lo;
        v.Label("A", n);
        // Inputs count from 1, and a number outside 1 to 8 shows zero. The input is shown in
        // hundredths without the gain and offset that the inline A field applies.
        const float value = n >= 1 && n <= 8 ? m_live.AnalogIn(n - 1) : 0.0f;
        FormatValueGlyphs(TYPE_COMPARE, n, 1, v.out, value);
        v.PutPointAfterTwo(5);
        w.Char(10, 'V');
        return;
    }
    if (const int type = OperandType(kind)) {
        CString name;
        name += kind;
        name += row[2];
        name += row[3];
        if (!BlockExists(name, type))
            return;
        w.Char(1, kind);
        w.Char(2, row[2]);
        w.Char(3, row[3]);
        w.Put(4, G_EQUAL);
        // The label is redrawn during a value edit, but the value cells are left to the edit.
        if (m_textScreens.ValueEdit())
            return;
        if (v.live) {
            int state = 0;
            GetOperandLiveValue(name, 0, &state);
            w.Char(5, 'O');
            w.Text(6, state ? "N " : "FF");
            // Only the M and N rows can be selected, and only while running.
            if (kind == 'M' || kind == 'N')
                v.Mark(5);
        } else {
            w.Hashes(5, 7);
        }
        return;
    }
    // The test for 0 is needed because strchr also finds the terminating null and would accept an
    // empty kind.
    if (!std::strchr("TCRGWOD", kind) || kind == 0)
        return;
    // The row holding the cursor is being edited, so none of it is redrawn; other rows keep
    // updating.
    if (m_textScreens.ValueEdit() && r == m_lcd.Cursor() / 16)
        return;
    const int number = 16 * HexCharToInt(row[2]) + HexCharToInt(row[3]);
    v.number = number;

    // Every block of the kind and number draws its value (the last one shows).
    for (CItemBase* b : diagram->m_BlockList.m_List) {
        if (!b)
            continue;
        switch (kind) {
        case 'T':
            // Unlike the other kinds, the number is not compared here; Timer does it, as it knows
            // about the second number.
            if (b->m_nType == TYPE_TIMER)
                v.Timer(static_cast<const CTimer*>(b));
            break;
        case 'C':
            if (b->m_nType == TYPE_COUNTER && static_cast<const CCounter*>(b)->m_nNumber == number)
                v.Counter(static_cast<const CCounter*>(b));
            break;
        case 'R':
            if (b->m_nType == TYPE_RTC && static_cast<const CRTC*>(b)->m_nNumber == number)
                RenderHmiClockRow(r, static_cast<const CRTC*>(b), v.current, v.selector, number);
            break;
        case 'G':
            if (b->m_nType == TYPE_COMPARE && static_cast<const CAnalogCompare*>(b)->m_nNumber == number)
                v.Compare(static_cast<const CAnalogCompare*>(b));
            break;
        case 'W':
            if (b->m_nType == TYPE_AT && NameEndsInDigit(b, number))
                v.Temperature(static_cast<const CAT*>(b));
            break;
        case 'O':
            if (b->m_nType == TYPE_AQ && NameEndsInDigit(b, number))
                v.AnalogOutput(static_cast<const CAQ*>(b));
            break;
        case 'D':
            if (b->m_nType == TYPE_DR && static_cast<const CDR*>(b)->m_nNumber == number)
                v.DataRegister(static_cast<const CDR*>(b));
            break;
        default:
            break;
        }
    }
}

// Shows one part of a clock block, chosen by its mode and the selector. Current rows show the date
// or time now; preset rows copy the block's settings into the clock edit fields and draw from
// those, so drawing a row also overwrites the matching fields.
void CFrontPanel::RenderHmiClockRow(int r, const CRTC* k, int current, int selector, int number)
{
    const RowWriter w{&m_lcd, 16 * r};
    auto two = [&](int col, int v) {
        // Reducing to two digits keeps both glyphs in the digit range and shortens a year: 2024
        // shows as 24.
        v = std::abs(v) % 100;
        w.Put(col, G_DIGIT0 + v / 10);
        w.Put(col + 1, G_DIGIT0 + v % 10);
    };
    auto mark = [&](int col) { m_textScreens.MarkFieldStart(16 * r + col); };
    // The label belongs to the first part only; rows for parts 2 and 3 leave columns 1 to 4 empty.
    if (selector == 1) {
        w.Char(1, 'R');
        w.Hex2(2, number);
        w.Put(4, G_EQUAL);
    }
    const int mode = k->m_nMode;
    if (current) {
        int year = 0, month = 0, day = 0, weekday = 0, hour = 0, minute = 0;
        // Simulation takes the computer's time even if the relay is online. With neither, the
        // values stay zero.
        if (Doc.PanelSimulating()) {
            Window.PanelLocalTime(year, month, day, weekday, hour, minute);
        } else if (Relay.PanelOnline()) {
            year = ModuleClock.year, month = ModuleClock.month, day = ModuleClock.day;
            weekday = ModuleClock.weekday, hour = ModuleClock.hour, minute = ModuleClock.minute;
        }
        if (mode == 2) {
            if (m_menus.Running()) {
                two(5, year), w.Put(7, G_POINT), two(8, month), w.Put(10, G_POINT), two(11, day);
            } else {
                // The hashes cover columns 5 to 12 first and the points then overwrite two of
                // them, giving ##.##.##; in the other order the points would be lost.
                w.Hashes(5, 12), w.Put(7, G_POINT), w.Put(10, G_POINT);
            }
        } else if (m_menus.Running()) {
            PutWeekdayShort(weekday, 16 * r + 5, 16 * r + 6);
            w.Put(7, LCD_GLYPH_BLANK), two(8, hour), w.Put(10, G_COLON), two(11, minute);
        } else {
            w.Hashes(5, 12), w.Put(7, LCD_GLYPH_BLANK), w.Put(10, G_COLON);
        }
        return;
    }
    const int base = 16 * r;
    if (mode == 2) {
        if (selector == 1) {
            // The years are kept as text; atoi gives 0 when it finds no number.
            const int on = std::atoi(k->m_strOnYear.GetString()) % 100, off = std::atoi(k->m_strOffYear.GetString()) % 100;
            two(5, on), w.Put(7, G_MINUS), two(8, off);
            // The digits are stored under the same cell numbers they are drawn at, leaving out
            // base + 7, which holds the minus.
            m_menus.SetDigit(base + 5, on / 10), m_menus.SetDigit(base + 6, on % 10);
            m_menus.SetDigit(base + 8, off / 10), m_menus.SetDigit(base + 9, off % 10);
            mark(5);
        } else if (selector == 2) {
            m_clock.SetField(CLOCK_EDIT_MONTH, k->m_nOnMonth);
            m_clock.SetField(CLOCK_EDIT_DAY, k->m_nOnDay);
            two(5, m_clock.Field(CLOCK_EDIT_MONTH)), w.Put(7, G_POINT), two(8, m_clock.Field(CLOCK_EDIT_DAY)),
                w.Text(10, "ON");
            mark(6);
        } else if (selector == 3) {
            m_clock.SetField(CLOCK_EDIT_OFF_MONTH, k->m_nOffMonth);
            m_clock.SetField(CLOCK_EDIT_OFF_DAY, k->m_nOffDay);
            two(5, m_clock.Field(CLOCK_EDIT_OFF_MONTH)), w.Put(7, G_POINT), two(8, m_clock.Field(CLOCK_EDIT_OFF_DAY)),
                w.Text(10, "OFF");
            mark(6);
        }
        return;
    }
    if (mode == 3) {
        if (selector == 1) {
            // Mode 3 uses one weekday, the on day; it is kept in the second weekday field and
            // drawn in that field's columns, 8 and 9.
            m_clock.SetField(CLOCK_EDIT_OFF_WEEKDAY, k->m_nOnWeekday);
            PutWeekdayShort(m_clock.Field(CLOCK_EDIT_OFF_WEEKDAY), base + 8, base + 9);
        } else if (selector == 2) {
            m_clock.SetField(CLOCK_EDIT_HOUR, k->m_nOnHour);
            m_clock.SetField(CLOCK_EDIT_MINUTE, k->m_nOnMinute);
            two(5, m_clock.Field(CLOCK_EDIT_HOUR)), w.Put(7, G_COLON), two(8, m_clock.Field(CLOCK_EDIT_MINUTE));
        } else if (selector == 3) {
            m_clock.SetField(CLOCK_EDIT_OFF_MINUTE, k->m_nOffMinute);
            // Only the off minute is drawn in this mode, so the cells before the colon are not
            // written.
            w.Put(7, G_COLON), two(8, m_clock.Field(CLOCK_EDIT_OFF_MINUTE));
        }
        // In all three parts column 9 is the last cell drawn, and the field begins there.
        if (selector >= 1 && selector <= 3)
            mark(9);
        return;
    }
    if (selector == 1) {
        m_clock.SetField(CLOCK_EDIT_WEEKDAY, k->m_nOnWeekday);
        m_clock.SetField(CLOCK_EDIT_OFF_WEEKDAY, k->m_nOffWeekday);
        // The remaining modes show a weekday range, on day to off day, then the on time and the
        // off time in parts 2 and 3.
        PutWeekdayShort(m_clock.Field(CLOCK_EDIT_WEEKDAY), base + 5, base + 6);
        w.Put(7, G_MINUS);
        PutWeekdayShort(m_clock.Field(CLOCK_EDIT_OFF_WEEKDAY), base + 8, base + 9);
    } else if (selector == 2) {
        m_clock.SetField(CLOCK_EDIT_HOUR, k->m_nOnHour);
        m_clock.SetField(CLOCK_EDIT_MINUTE, k->m_nOnMinute);
        two(5, m_clock.Field(CLOCK_EDIT_HOUR)), w.Put(7, G_COLON), two(8, m_clock.Field(CLOCK_EDIT_MINUTE)),
            w.Text(10, "ON");
    } else if (selector == 3) {
        m_clock.SetField(CLOCK_EDIT_OFF_HOUR, k->m_nOffHour);
        m_clock.SetField(CLOCK_EDIT_OFF_MINUTE, k->m_nOffMinute);
        two(5, m_clock.Field(CLOCK_EDIT_OFF_HOUR)), w.Put(7, G_COLON), two(8, m_clock.Field(CLOCK_EDIT_OFF_MINUTE)),
            w.Text(10, "OFF");
    }
    // Another selector draws nothing, so there is no field to mark.
    if (selector >= 1 && selector <= 3)
        mark(6);
}
