// The text-screen editor's fields: the choice lists of the blocks and
// operands a screen can show, the insertion of preset rows, current-value
// rows, inline fields and the clock preset group at the cursor, the removal
// of fields that other writes would cut, the phone-number row, clearing a
// screen and the analog-input settings.
#include "ladder/hmi/ladhmitextdlg.h"
#include "platform/core/hexdigit.h"

#include "shell/hmi/chartabledlg.h"
#include "ladder/editors/contactletters.h"
#include "platform/gui/controls.h"
#include "ladder/model/ladderprogram.h"
#include "shell/shelldlg.h"

#include <cstring>

namespace lad {

namespace {

// Items of the analog category list and the data-register list: the
// categories' texts, and the registers DR01 to DRF0.
constexpr UINT IDS_HT_ANALOG_INPUTS = 64861, IDS_HT_TEMPERATURES = 64862, IDS_HT_ANALOG_OUTPUTS = 64863;
constexpr int kDataRegisters = 240;

} // namespace

// Searches pairs of counter number and counter mode, where a number of -1 ends the list. Mode 8
// gives true; a counter missing from the list counts as an ordinary one, which gives it the
// six-cell inline form in ApplyField.
bool CHmiTextDlg::IsCompareCounter(int number) const
{
    for (const auto& c : m_UsedCounters) {
        if (c[0] == -1)
            break;
        if (c[0] == number)
            return c[1] == 8;
    }
    return false;
}

hmi::CompareCounter CHmiTextDlg::CompareCounters() const
{
    // The number arrives as its two stored hex digits: '1' and 'A' give 1 * 16 + 10 = 26. The
    // function holds this dialog's pointer, so it must not outlive the dialog.
    return [this](char hi, char lo) { return IsCompareCounter(CharToDigit36(hi) * 16 + CharToDigit36(lo)); };
}

void CHmiTextDlg::FillFieldLists()
{
    // Must come first: the lists below are built from these tables, and the selection handlers
    // index the same tables again to turn an item back into an operand.
    for (char kind : {'T', 'C', 'R', 'G'})
        CollectUsedOperands(kind);
    const CString preset = LoadText(IDS_HT_PRESET), current = LoadText(IDS_HT_CURRENT),
                  inlineText = LoadText(IDS_HT_INLINE), value = LoadText(IDS_HT_VALUE),
                  compare = LoadText(IDS_HT_COMPARE), clockPreset = LoadText(IDS_HT_CLOCK_PRESET);
    auto item = [](const char* format, int n, const CString& text) {
        CString s;
        s.Format(format, n);
        return s + text;
    };
    CComboBox* list = Combo(IDC_HT_TIMERS);
    list->ResetContent();
    for (int n : m_UsedTimers) {
        if (n == -1)
            break;
        // The order of the three items is a contract with OnTimerField, which takes the timer from
        // index / 3 and the form from index % 3.
        list->AddString(item("T%.2X ", n, preset));
        list->AddString(item("T%.2X ", n, current));
        list->AddString(item("T%.2X ", n, inlineText));
    }
    // The closing blank item stands for "no field": choosing it makes the handler clear the
    // cursor's line. The other lists end in the same way.
    list->AddString(" ");

    list = Combo(IDC_HT_COUNTERS);
    list->ResetContent();
    for (const auto& c : m_UsedCounters) {
        if (c[0] == -1)
            break;
        // A counter in mode 8 takes five items (three preset rows, current, inline), another one
        // three. OnCounterField steps through the list with the same sizes, so both must change
        // together.
        if (c[1] == 8) {
            for (int row = 1; row <= 3; ++row) {
                CString rowText;
                rowText.Format(" %d", row);
                list->AddString(item("C%.2X ", c[0], clockPreset + rowText + value));
            }
        } else {
            list->AddString(item("C%.2X ", c[0], preset));
        }
        list->AddString(item("C%.2X ", c[0], current));
        list->AddString(item("C%.2X ", c[0], inlineText));
    }
    list->AddString(" ");

    list = Combo(IDC_HT_CLOCKS);
    list->ResetContent();
    for (int n : m_UsedClocks) {
        if (n == -1)
            break;
        list->AddString(item("R%.2X ", n, clockPreset));
        list->AddString(item("R%.2X ", n, inlineText));
    }
    list->AddString(" ");

    list = Combo(IDC_HT_COMPARATORS);
    list->ResetContent();
    for (int n : m_UsedComparators) {
        if (n == -1)
            break;
        // These items stand for row modes 3, 1 and 2 in this order; OnComparatorField maps them
        // back by position.
        list->AddString(item("G%.2X ", n, compare + value));
        list->AddString(item("G%.2X ", n, "Ax"));
        list->AddString(item("G%.2X ", n, "Ay"));
    }
    list->AddString(" ");

    const struct {
        UINT id;
        const char* format;
        int count;
    } operands[] = {{IDC_HT_INPUTS, "I%.2X", 12}, {IDC_HT_MARKERS, "M%.2X", 63}, {IDC_HT_XINPUTS, "X%.2X", 12},
                    {IDC_HT_KEYS, "Z%.2X", 4}};
    for (const auto& o : operands) {
        list = Combo(o.id);
        list->ResetContent();
        for (int n = 1; n <= o.count; ++n) {
            // Two items per number, the one with the value text first: ChooseOperand reads even
            // indexes as current-value rows and odd ones as inline fields.
            list->AddString(item(o.format, n, value));
            list->AddString(item(o.format, n, CString()));
        }
        list->AddString(" ");
    }

    list = Combo(IDC_HT_DR_FORM);
    list->ResetContent();
    for (const CString& t : {preset, current, inlineText, CString(" ")})
        list->AddString(t);

    // The category and register lists are ours to fill (the template keeps
    // no list items).
    list = Combo(IDC_HT_ANALOG_KIND);
    // Filled only while empty, because FillFieldLists can run again on lists that keep their
    // items.
    if (list->GetCount() == 0)
        for (UINT id : {IDS_HT_ANALOG_INPUTS, IDS_HT_TEMPERATURES, IDS_HT_ANALOG_OUTPUTS})
            list->AddString(LoadText(id));
    list->SetCurSel(0);
    list = Combo(IDC_HT_DR_NUMBER);
    if (list->GetCount() == 0)
        for (int n = 1; n <= kDataRegisters; ++n)
            list->AddString(item("DR%.2X", n, CString()));
    // SetCurSel sends no change notification, so the analog list has to be rebuilt for category 0
    // by hand.
    OnAnalogCategory();
}

// Rebuilds the analog list for the chosen category. Categories 0 and 1 give two items per number
// and category 2 gives three, which OnAnalogField relies on when it divides the index. With no
// category selected only the blank item remains.
void CHmiTextDlg::OnAnalogCategory()
{
    CComboBox* list = Combo(IDC_HT_ANALOG);
    list->ResetContent();
    const int category = Combo(IDC_HT_ANALOG_KIND)->GetCurSel();
    const CString preset = LoadText(IDS_HT_PRESET), value = LoadText(IDS_HT_VALUE);
    auto add = [&](const char* format, int n, const CString& text) {
        CString s;
        s.Format(format, n);
        list->AddString(s + text);
    };
    if (category == 0) {
        for (int n = 1; n <= 8; ++n)
            add("A%.2X", n, value), add("A%.2X", n, CString());
    } else if (category == 1) {
        for (int n = 1; n <= 4; ++n)
            add("AT%.2X", n, value), add("AT%.2X", n, CString());
    } else if (category == 2) {
        for (int n = 1; n <= 4; ++n)
            add("AQ%.2X", n, preset), add("AQ%.2X", n, value), add("AQ%.2X", n, CString());
    }
    list->AddString(" ");
    list->SetCurSel(list->GetCount() - 1);
}

// ---- Removing fields --------------------------------------------------------------

void CHmiTextDlg::ClearFieldRow(bool allClockRows)
{
    int phone = 0;
    hmi::ClearFieldRow(Current(), m_nCursor, allClockRows, phone);
}

void CHmiTextDlg::MakeRoomForInlineField(int width)
{
    int phone = 0;
    // The helper is told which counters are in mode 8 because the width of a counter field, four
    // or six cells, depends on that mode.
    hmi::MakeRoomForInlineField(Current(), m_nCursor, width, phone, CompareCounters());
}

void CHmiTextDlg::RemoveOverwrittenFields(int count)
{
    // The field holding the cursor is looked for over the whole line.
    hmi::RemoveOverwrittenFields(Current(), m_nCursor, count, CompareCounters(), hmi::COLUMNS);
}

// ---- Inserting fields -------------------------------------------------------------

void CHmiTextDlg::AdvanceLine(int lines)
{
    // The column is dropped: from cell 35 one line on is 16 * (2 + 1) = 48. From the last line the
    // result is 64, past the final cell 63, so the cursor wraps to the top.
    const int next = 16 * (m_nCursor / 16 + lines);
    m_nCursor = next > 63 ? 0 : next;
}

// Writes one field at the cursor and moves the cursor behind it; the handlers below all end here.
// The record bytes hold the field itself (marker, letter, two hex digits), and RenderField then
// derives the glyphs from them. The bytes must therefore be written before RenderField is called.
// FORM_NONE ignores the number, so callers may pass -1 or 0 with it.
void CHmiTextDlg::ApplyField(char letter, int number, FieldForm form, int rowMode)
{
    HmiScreenRecord& r = Current();
    const int line = m_nCursor / 16;
    const int start = 16 * line;
    switch (form) {
    case FORM_NONE:
        m_bModified = 1;
        // Fields are removed while the line's old bytes are still in place; ClearLine wipes them
        // only afterwards.
        ClearFieldRow(false);
        hmi::ClearLine(r, line);
        AdvanceLine(1);
        break;
    case FORM_PRESET:
    case FORM_CURRENT: {
        m_bModified = 1;
        ClearFieldRow(false);
        hmi::ClearLine(r, line);
        BYTE* b = r.bytes + start;
        b[0] = form == FORM_PRESET ? hmi::MARK_PRESET_ROW : hmi::MARK_VALUE_ROW;
        b[1] = BYTE(letter);
        b[2] = BYTE(HmiHexDigit(number >> 4));
        b[3] = BYTE(HmiHexDigit(number));
        // Cell 5 keeps the row mode, '1' to '3', or a blank for operands without one. KeepRow
        // reads it back later to drop counter rows from '2' on when the counter has left mode 8,
        // and the comparator row '2' from mode 4 on.
        b[5] = rowMode > 0 ? BYTE(HmiHexDigit(rowMode)) : BYTE(' ');
        RenderField(letter, number, rowMode, start);
        AdvanceLine(1);
        break;
    }
    case FORM_CLOCK_GROUP: {
        if (line > 1)
            break;
        m_bModified = 1;
        ClearFieldRow(true);
        for (int l = line; l < line + 3; ++l) {
            hmi::ClearLine(r, l);
            BYTE* b = r.bytes + 16 * l;
            b[0] = hmi::MARK_PRESET_ROW;
            b[1] = 'R';
            b[2] = BYTE(HmiHexDigit(number >> 4));
            b[3] = BYTE(HmiHexDigit(number));
            // Each line is a preset row of its own, numbered '1' to '3' in cell 5, so upkeep can
            // recognize every line of the group.
            b[5] = BYTE('1' + (l - line));
        }
        // One call draws all three lines, since the clock case of RenderField also writes the
        // cells 16 and 32 further on.
        RenderField('R', number, 1, start);
        AdvanceLine(3);
        break;
    }
    case FORM_INLINE: {
        // The widths must equal the lengths of the texts RenderField draws for inline fields, for
        // example "#T1A#" with 5 cells or "#AT01##" with 7.
        int width = 4;
        switch (letter) {
        case 'T': case 'A': width = 5; break;
        case 'C': width = IsCompareCounter(number) ? 4 : 6; break;
        case 'D': case 'O': width = 6; break;
        case 'W': width = 7; break;
        default: width = 4; break;
        }
        const int column = m_nCursor % 16;
        // An inline field may not cross its line end: with width 7 the last usable column is 9. If
        // it does not fit, nothing is inserted; the cursor goes to the next line, except for a
        // counter, where it stays.
        if (column > 16 - width) {
            if (letter != 'C')
                AdvanceLine(1);
            break;
        }
        m_bModified = 1;
        const BYTE first = r.bytes[start];
        // A preset or current-value row owns its whole line, so it goes completely before an
        // inline field is put there. On other lines room is made just for the cells needed.
        if (first == hmi::MARK_PRESET_ROW || first == hmi::MARK_VALUE_ROW)
            ClearFieldRow(false);
        else
            MakeRoomForInlineField(width);
        BYTE* b = r.bytes + m_nCursor;
        b[0] = hmi::MARK_INLINE;
        b[1] = BYTE(letter);
        b[2] = BYTE(HmiHexDigit(number >> 4));
        b[3] = BYTE(HmiHexDigit(number));
        // The '#' bytes fill cells behind the number. For a counter both cells 4 and 5 are set,
        // and KeepInlineFields looks for that pair to turn the six-cell form into the four-cell
        // one when the counter changes to mode 8.
        if (letter == 'T' || letter == 'A' || letter == 'W' || letter == 'O' || letter == 'D' ||
            (letter == 'C' && width == 6))
            b[4] = '#';
        if (letter == 'D' || (letter == 'C' && width == 6))
            b[5] = '#';
        RenderField(letter, number, 1, m_nCursor);
        int next = m_nCursor + width;
        // For these two letters the cursor also wraps when four or fewer cells are left on the
        // screen: an 'A' field at 55 ends at 60 and the cursor goes to 0, while a 'T' field there
        // leaves it at 60.
        if ((letter == 'A' || letter == 'W') && next >= 60)
            next = 0;
        m_nCursor = next > 63 ? 0 : next;
        break;
    }
    }
    Repaint();
}

void CHmiTextDlg::OnTimerField()
{
    const int i = Combo(IDC_HT_TIMERS)->GetCurSel();
    if (i < 0)
        return;
    // Item 7 is the third timer (7 / 3 = 2) with the current value (7 % 3 = 1). The blank item
    // lands on the -1 behind the last timer; when the table is full there is no such entry, and
    // the bound check supplies the -1.
    const int n = i / 3 < USED_PLACES ? m_UsedTimers[i / 3] : -1;
    static const FieldForm forms[3] = {FORM_PRESET, FORM_CURRENT, FORM_INLINE};
    ApplyField('T', n, n == -1 ? FORM_NONE : forms[i % 3], 1);
}

// Counters take differing numbers of items, so the index cannot simply be divided. The loop adds
// up the items of each counter until the index falls inside one: with a mode 8 counter first, item
// 6 is item 1 of the second counter.
void CHmiTextDlg::OnCounterField()
{
    const int i = Combo(IDC_HT_COUNTERS)->GetCurSel();
    if (i < 0)
        return;
    int at = 0;
    for (const auto& c : m_UsedCounters) {
        if (c[0] == -1)
            break;
        const int items = c[1] == 8 ? 5 : 3;
        if (i < at + items) {
            const int k = i - at;
            if (c[1] == 8)
                ApplyField('C', c[0], k < 3 ? FORM_PRESET : k == 3 ? FORM_CURRENT : FORM_INLINE, k < 3 ? k + 1 : 1);
            else
                ApplyField('C', c[0], k == 0 ? FORM_PRESET : k == 1 ? FORM_CURRENT : FORM_INLINE, 1);
            return;
        }
        at += items;
    }
    // Reached when the index lies behind the last counter's items, that is on the blank item.
    ApplyField('C', 0, FORM_NONE, 0);
}

void CHmiTextDlg::OnClockField()
{
    const int i = Combo(IDC_HT_CLOCKS)->GetCurSel();
    if (i < 0)
        return;
    const int n = i / 2 < USED_PLACES ? m_UsedClocks[i / 2] : -1;
    ApplyField('R', n, n == -1 ? FORM_NONE : i % 2 == 0 ? FORM_CLOCK_GROUP : FORM_CURRENT, 1);
}

void CHmiTextDlg::OnComparatorField()
{
    const int i = Combo(IDC_HT_COMPARATORS)->GetCurSel();
    if (i < 0)
        return;
    const int n = i / 3 < USED_PLACES ? m_UsedComparators[i / 3] : -1;
    // Row modes in list order: 3 is the comparison value, 1 is Ax and 2 is Ay. All three are
    // inserted as preset rows.
    static const int rowModes[3] = {3, 1, 2};
    ApplyField('G', n, n == -1 ? FORM_NONE : FORM_PRESET, rowModes[i % 3]);
}

namespace {
// The item of an operand list: current-value row or inline field of number
// i / 2 + 1; the final item (and anything past it) is no field.
struct OperandChoice {
    int number;
    bool inlineField;
    bool none;
};
OperandChoice ChooseOperand(int i, int count)
{
    if (i < 0 || i >= 2 * count)
        return {0, false, true};
    // With count 12, item 5 gives number 3 as an inline field, and item 24 is the blank one.
    return {i / 2 + 1, i % 2 == 1, false};
}
} // namespace

void CHmiTextDlg::OnInputField()
{
    const OperandChoice c = ChooseOperand(Combo(IDC_HT_INPUTS)->GetCurSel(), 12);
    // Row mode 0 leaves cell 5 blank, as these operands have just one kind of row.
    ApplyField('I', c.number, c.none ? FORM_NONE : c.inlineField ? FORM_INLINE : FORM_CURRENT, 0);
}

void CHmiTextDlg::OnMarkerField()
{
    const OperandChoice c = ChooseOperand(Combo(IDC_HT_MARKERS)->GetCurSel(), 63);
    ApplyField('M', c.number, c.none ? FORM_NONE : c.inlineField ? FORM_INLINE : FORM_CURRENT, 0);
}

void CHmiTextDlg::OnXInputField()
{
    const OperandChoice c = ChooseOperand(Combo(IDC_HT_XINPUTS)->GetCurSel(), 12);
    ApplyField('X', c.number, c.none ? FORM_NONE : c.inlineField ? FORM_INLINE : FORM_CURRENT, 0);
}

void CHmiTextDlg::OnKeyInputField()
{
    const OperandChoice c = ChooseOperand(Combo(IDC_HT_KEYS)->GetCurSel(), 4);
    ApplyField('Z', c.number, c.none ? FORM_NONE : c.inlineField ? FORM_INLINE : FORM_CURRENT, 0);
}

void CHmiTextDlg::OnDataRegisterField()
{
    const int form = Combo(IDC_HT_DR_FORM)->GetCurSel();
    const int reg = Combo(IDC_HT_DR_NUMBER)->GetCurSel();
    if (form < 0)
        return;
    // Form 3 is the blank item. Without a chosen register there is no number to write, so that
    // case clears the line as well.
    if (reg < 0 || form > 2) {
        ApplyField('D', 0, FORM_NONE, 0);
        return;
    }
    static const FieldForm forms[3] = {FORM_PRESET, FORM_CURRENT, FORM_INLINE};
    ApplyField('D', reg + 1, forms[form], 1);
}

void CHmiTextDlg::OnAnalogField()
{
    CComboBox* list = Combo(IDC_HT_ANALOG);
    const int i = list->GetCurSel();
    if (i < 0)
        return;
    CString text;
    list->GetLBText(i, text);
    const int category = Combo(IDC_HT_ANALOG_KIND)->GetCurSel();
    // The blank item is recognized by its text because its index changes with the category: 16, 8
    // or 12.
    if (text == " " || category < 0 || category > 2) {
        ApplyField('A', 0, FORM_NONE, 0);
        return;
    }
    if (category == 2) {
        static const FieldForm forms[3] = {FORM_PRESET, FORM_CURRENT, FORM_INLINE};
        // A record has one cell for the letter, so AQ is stored as 'O' and AT as 'W'; RenderField
        // writes the two letters out again. Item 7 of the outputs is number 7 / 3 + 1 = 3 with its
        // current value.
        ApplyField('O', i / 3 + 1, forms[i % 3], 1);
    } else {
        ApplyField(category == 0 ? 'A' : 'W', i / 2 + 1, i % 2 == 0 ? FORM_CURRENT : FORM_INLINE, 0);
    }
}

// ---- Other commands ---------------------------------------------------------------

void CHmiTextDlg::OnClearScreen()
{
    if (MessageBox(LoadText(IDS_HT_CLEAR_SCREEN), LoadText(IDS_HT_CAPTION), MB_YESNO) == IDYES) {
        m_bModified = 1;
        for (int line = 0; line < 4; ++line)
            hmi::ClearLine(Current(), line);
    }
    Repaint();
}

void CHmiTextDlg::OnLineTextChange()
{
    CString text;
    GetDlgItemText(int(IDC_HT_LINE_TEXT), text);
    // A text of more than 11 characters is refused by putting the last accepted one back into the
    // edit.
    if (text.GetLength() > 11)
        SetDlgItemText(int(IDC_HT_LINE_TEXT), m_strLineText);
    else
        m_strLineText = text;
}

void CHmiTextDlg::OnPhoneNumber()
{
    if (m_nScreen >= 20) {
        MessageBox(LoadText(IDS_HT_PHONE_LATE), LoadText(IDS_HT_CAPTION), MB_OK);
        return;
    }
    CHmiLineDlg line(this);
    line.m_strText = m_strLineText;
    if (line.DoModal() == IDOK) {
        // The cut bounds the loop below, which writes one cell per character from cell 1 on.
        m_strLineText = line.m_strText.Left(CHmiLineDlg::MAX_CHARS);
        HmiScreenRecord& r = Current();
        if (r.bytes[0] == hmi::MARK_PRESET_ROW && r.bytes[1] == 'R')
            for (int l = 0; l < 3; ++l)
                hmi::ClearLine(r, l);
        hmi::ClearLine(r, 0);
        r.bytes[0] = hmi::MARK_PHONE;
        for (int i = 0; i < m_strLineText.GetLength(); ++i) {
            const BYTE b = BYTE(m_strLineText[i]);
            r.bytes[1 + i] = b;
            // The glyph is the character code plus 247, the same mapping the preview uses. Going
            // through BYTE keeps codes above 127 from turning negative.
            r.nGlyph[1 + i] = b + 247;
        }
        m_nCursor = 16;
        m_bModified = 1;
        Repaint();
    }
    // Runs after Cancel too, where it just shows the unchanged text again.
    SetDlgItemText(int(IDC_HT_LINE_TEXT), m_strLineText);
}

void CHmiTextDlg::OnAnalogSettings()
{
    if (m_pHost)
        m_pHost->OpenAnalogSettings();
}

} // namespace lad
