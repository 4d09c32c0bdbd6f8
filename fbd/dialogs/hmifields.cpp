// The fields of the text screens: the program items whose values a screen
// can show (item list), the values each item offers (field list), and the
// writing of a chosen value at the cursor as an inline field or a value row,
// with the preview the editor shows for it.
#include "fbd/dialogs/hmitextdlg.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "shell/modelcatalog.h"
#include "fbd/dialogs/paramtexts.h"
#include "shell/shelldlg.h"
#include "fbd/model/programdata.h"
#include "fbd/model/itembase.h"

#include <vector>

namespace fbd {

namespace {

// IDS_A1 stands for four consecutive strings: analogText adds the analog input's number less one,
// so 62215 to 62218 are in use although one name is declared. Keep new ids out of that gap.
enum : UINT {
    IDS_CURRENT_VALUE = 62209, IDS_FIXED_TIME_U = 62212, IDS_MAX_VALUE_U = 62213, IDS_MIN_VALUE_U = 62214,
    IDS_A1 = 62215, IDS_REF = 62219, IDS_ON_DELAY_U = 62220, IDS_OFF_DELAY_U = 62221, IDS_FLASH_TIME_U = 62222,
    IDS_CURRENT_ON = 62224, IDS_CURRENT_OFF = 62225, IDS_PRESET = 62226, IDS_INPUT = 62227, IDS_XINPUT = 62228,
    IDS_N = 62229, IDS_M = 62230, IDS_CURRENT_VALUE_U = 62254, IDS_CURRENT_ON_U = 62255,
    IDS_CURRENT_OFF_U = 62256, IDS_PRESET_VALUE_U = 62257, IDS_ZINPUT = 62259, IDS_UNIT = 62302,
    IDS_FLASH_ON = 62307, IDS_FLASH_OFF = 62308, IDB_ITEM_IMAGES = 570,
};

// One entry of the field list and what it writes.
struct FieldEntry {
    CString text;
    // Chooses the branch of InsertField. An inline entry leaves `mark` and `index` at their
    // defaults, because that branch writes its own marker and has no value index.
    bool inlineField = false;
    BYTE mark = 0;        // value rows: 0xF0 preset, 0xF1 current value
    char letter = 0;      // kind letter ('T', 'C', 'G', 'A', ...)
    char index = ' ';     // value index of a value row
    // Operands (inputs, markers, keys) leave this at 0, since InsertField writes their
    // three-character block name in place of a letter and number.
    int number = 0;       // the block's number within its kind (or analog input)
    bool second = false;  // a two-timer flash timer's second timer
};

FieldEntry Inline(UINT id, char letter, int number, bool second = false)
{
    FieldEntry e;
    e.text = LoadText(id);
    e.inlineField = true;
    e.letter = letter;
    e.number = number;
    e.second = second;
    return e;
}
// Takes a finished text where Inline takes a string id, because many row labels are put together
// from a name and the unit string.
FieldEntry Row(CString text, BYTE mark, char letter, char index, int number, bool second = false)
{
    FieldEntry e;
    e.text = text;
    e.mark = mark;
    e.letter = letter;
    e.index = index;
    e.number = number;
    e.second = second;
    return e;
}
CString WithUnit(UINT id) { return LoadText(id) + LoadText(IDS_UNIT); }

// A null block or a type without a number gives 0. For a two-timer flash timer this is the first
// timer's number; FieldEntries reads m_nNumber2 itself for the second.
int NumberOf(const CItemBase* b)
{
    if (auto* t = dynamic_cast<const CTimer*>(b))
        return t->m_nNumber1;
    if (auto* c = dynamic_cast<const CCounter*>(b))
        return c->m_nNumber;
    if (auto* r = dynamic_cast<const CRTC*>(b))
        return r->m_nNumber;
    if (auto* g = dynamic_cast<const CAnalogCompare*>(b))
        return g->m_nNumber;
    if (auto* d = dynamic_cast<const CDR*>(b))
        return d->m_nNumber;
    if (auto* q = dynamic_cast<const CAQ*>(b))
        return q->Channel();
    if (auto* a = dynamic_cast<const CAT*>(b))
        return a->Channel();
    return 0;
}

// The field entries of an item, in list order.
std::vector<FieldEntry> FieldEntries(const CItemBase* b)
{
    // The position in this vector is the only link between a row of the field list and what it
    // writes: FillFieldList shows the entries, and InsertField builds them again and indexes them
    // with the clicked row. The order and count must therefore depend on nothing but the block's
    // type and mode.
    std::vector<FieldEntry> out;
    const BYTE F0 = hmi::MARK_PRESET_ROW, F1 = hmi::MARK_VALUE_ROW;
    const int n = NumberOf(b);
    const int mode = b->GetMode();
    switch (b->m_nType) {
    case BT_INPUT: case BT_X: case BT_MARKER: case BT_N: case BT_Z: {
        const UINT id = b->m_nType == BT_INPUT ? IDS_INPUT : b->m_nType == BT_X ? IDS_XINPUT
                        : b->m_nType == BT_MARKER ? IDS_M : b->m_nType == BT_N ? IDS_N : IDS_ZINPUT;
        // The letter comes from the block's own name, with 'I' standing in for an empty one. It
        // picks the four-cell default of InlineWidth; the cells themselves are filled from the
        // name.
        const char letter = b->m_strName.IsEmpty() ? 'I' : b->m_strName[0];
        out.push_back(Inline(id, letter, 0));
        out.push_back(Row(WithUnit(id), F1, letter, ' ', 0));
        break;
    }
    case BT_TIMER: {
        auto* t = static_cast<const CTimer*>(b);
        // Mode 6 runs two timers under two numbers. Entries with `second` set make InsertField
        // read m_nTimeBase2 and m_fPreset2, so the flag and m_nNumber2 have to be passed together.
        if (mode == 6) {
            out.push_back(Inline(IDS_CURRENT_ON, 'T', t->m_nNumber1));
            out.push_back(Inline(IDS_CURRENT_OFF, 'T', t->m_nNumber2, true));
            out.push_back(Row(WithUnit(IDS_FLASH_ON), F0, 'T', '1', t->m_nNumber1));
            out.push_back(Row(WithUnit(IDS_FLASH_OFF), F0, 'T', '1', t->m_nNumber2, true));
            out.push_back(Row(LoadText(IDS_CURRENT_ON_U), F1, 'T', '1', t->m_nNumber1));
            out.push_back(Row(LoadText(IDS_CURRENT_OFF_U), F1, 'T', '1', t->m_nNumber2, true));
        } else if (mode >= 0 && mode <= 5) {
            // Modes 0 and 1 are labelled as on delay, 2 and 3 as off delay, 4 and 5 as flash time.
            // A mode outside 0 to 6 offers no entries.
            const UINT preset = mode <= 1 ? IDS_ON_DELAY_U : mode <= 3 ? IDS_OFF_DELAY_U : IDS_FLASH_TIME_U;
            out.push_back(Inline(IDS_CURRENT_VALUE, 'T', n));
            out.push_back(Row(LoadText(preset), F0, 'T', '1', n));
            out.push_back(Row(LoadText(IDS_CURRENT_VALUE_U), F1, 'T', '1', n));
        }
        break;
    }
    case BT_COUNTER:
        // Mode 7 has three presets, told apart by the index: '1' the fixed time, '2' the upper and
        // '3' the lower limit. InsertField picks the member from that character. Mode 8 offers
        // nothing.
        if (mode == 7) {
            out.push_back(Inline(IDS_CURRENT_VALUE, 'C', n));
            out.push_back(Row(LoadText(IDS_FIXED_TIME_U), F0, 'C', '1', n));
            out.push_back(Row(LoadText(IDS_MAX_VALUE_U), F0, 'C', '2', n));
            out.push_back(Row(LoadText(IDS_MIN_VALUE_U), F0, 'C', '3', n));
            out.push_back(Row(LoadText(IDS_CURRENT_VALUE_U), F1, 'C', '1', n));
        } else if (mode != 8) {
            out.push_back(Inline(IDS_CURRENT_VALUE, 'C', n));
            out.push_back(Row(LoadText(IDS_PRESET_VALUE_U), F0, 'C', '1', n));
            out.push_back(Row(LoadText(IDS_CURRENT_VALUE_U), F1, 'C', '1', n));
        }
        break;
    case BT_DR: case BT_AQ: {
        const char letter = b->m_nType == BT_DR ? 'D' : 'O';
        out.push_back(Inline(IDS_CURRENT_VALUE, letter, n));
        out.push_back(Row(LoadText(IDS_PRESET_VALUE_U), F0, letter, '1', n));
        out.push_back(Row(LoadText(IDS_CURRENT_VALUE_U), F1, letter, '1', n));
        break;
    }
    case BT_AT:
        out.push_back(Inline(IDS_CURRENT_VALUE, 'W', n));
        out.push_back(Row(LoadText(IDS_CURRENT_VALUE_U), F1, 'W', '1', n));
        break;
    case BT_RTC:
        // A clock has no inline entry, just rows; its preset row becomes three lines in
        // InsertField. Mode 4 offers nothing.
        if (mode != 4) {
            out.push_back(Row(LoadText(IDS_PRESET), F0, 'R', '1', n));
            out.push_back(Row(LoadText(IDS_CURRENT_VALUE), F1, 'R', '1', n));
        }
        break;
    case BT_COMPARE: {
        if (mode == 5)
            break;
        // "A1" to "A4" are library texts; "A5" to "A8" follow their pattern.
        auto analogText = [](int a) {
            CString t;
            if (a <= 4)
                t = LoadText(IDS_A1 + UINT(a - 1));
            // Covers both an input above 4, for which no string was loaded, and a string that came
            // back empty.
            if (t.IsEmpty())
                t.Format("A%d", a);
            return t;
        };
        for (int a = 1; a <= 8; ++a) {
            // Inline loads the "A1" text for each of the eight entries, so the right label has to
            // replace it on the entry just added. The letter 'A' with the number `a` is what gets
            // written.
            out.push_back(Inline(IDS_A1, 'A', a));
            out.back().text = analogText(a);
        }
        const CString unit = LoadText(IDS_UNIT);
        out.push_back(Row("Ax" + unit, F0, 'G', '1', n));
        // The second constant is offered in modes 0 to 2 only. The indexes '1', '2' and '3' lead
        // InsertField to m_fAxConst, m_fAyConst and m_fRefValue, and '3' stays the reference even
        // when '2' is absent.
        if (mode <= 2)
            out.push_back(Row("Ay" + unit, F0, 'G', '2', n));
        out.push_back(Row(LoadText(IDS_REF) + unit, F0, 'G', '3', n));
        for (int a = 1; a <= 8; ++a)
            out.push_back(Row(analogText(a) + unit, F1, 'A', ' ', a));
        break;
    }
    default:
        break;
    }
    return out;
}

// Cells an inline field takes, by its kind letter.
int InlineWidth(char letter, bool compareCounter)
{
    // These widths count the marker cell and must equal the lengths of the `look` patterns in
    // InsertField: "#T@@#" is 5, "#C@@##" is 6, "#C@@" is 4 and "#AT@@##" is 7. InsertField tests
    // the space left on the line with this width but writes as many glyphs as the pattern has, so
    // a width that is too small would let a field run into the next line.
    switch (letter) {
    case 'T': case 'A': return 5;
    case 'C': return compareCounter ? 4 : 6;
    case 'D': case 'O': return 6;
    case 'W': return 7;
    default: return 4;
    }
}

// The result is an index into the image strip that FillItemList loads, so the numbers must follow
// the order of the pictures in that bitmap.
int ItemImage(const CItemBase* b)
{
    const int mode = b->GetMode();
    switch (b->m_nType) {
    case BT_INPUT: return 9;
    case BT_X: return 17;
    case BT_MARKER: return 13;
    case BT_N: return 14;
    case BT_Z: return 31;
    case BT_AT: return 39;
    case BT_AQ: return 40;
    case BT_DR: return 38;
    case BT_RTC: return 4;
    case BT_TIMER: return mode == 1 || mode == 2 || mode == 5 ? 1 : 0;
    case BT_COUNTER: return mode <= 6 ? 2 : 3;
    case BT_COMPARE: return mode <= 2 ? 6 : 5;
    default: return 0;
    }
}

} // namespace

// `FormatValueGlyphs`: the digits of a preset for the preview.
std::vector<int> FormatValueGlyphs(char kind, int base, double value)
{
    // `n` holds the value as a whole number with its decimals folded in; the decimal point is
    // added later by the `value` helper of InsertField. Kinds without a case below, such as 'O'
    // and 'W', keep 0 and yield a row of zeros of the right length.
    long n = 0;
    switch (kind) {
    case 'T':
        // Base 1 keeps two decimals, base 2 one, base 3 and above none. The 0.1 makes up for
        // products that land just under a whole number: 0.29 * 100 is 28.999... in binary and
        // would be cut to 28, while 29.099... gives 29.
        n = base == 1 ? long(value * 100 + 0.1) : base == 2 ? long(value * 10 + 0.1) : base >= 3 ? long(value + 0.1) : 0;
        break;
    case 'C':
        n = base == 1 ? long(value * 100 + 0.1) : long(value + 0.1);
        break;
    case 'G':
        n = long(value * 100 + 0.1);
        break;
    case 'D':
        // Conversion to long cuts towards zero, so a negative value needs its 0.1 subtracted:
        // -4.9999 becomes -5.0999 and then -5.
        n = value >= 0 ? long(value + 0.1) : long(value - 0.1);
        break;
    default:
        break;
    }
    std::vector<int> g;
    // The remainder of a negative number is negative in C++. Adding 10 and reducing again keeps
    // the glyph within the ten digits: -3 gives 7 and never a code below GLYPH_DIGIT0.
    auto digit = [](long d) { return int(hmi::GLYPH_DIGIT0 + (d % 10 + 10) % 10); };
    // Counts take six digits. 123456 gives 1 from the first division, then 2, 3, 4, 5 and 6 from
    // the remainder 23456.
    if (kind == 'C' && base != 1) {
        g.push_back(digit(n / 100000));
        for (long p = 10000; p >= 1; p /= 10)
            g.push_back(digit(n % 100000 / p));
    } else if (kind == 'D' || kind == 'W') {
        // The first cell is kept for the sign, blank when not negative, so the digits stay in the
        // same columns. -42 gives the minus glyph and then 0, 0, 0, 4, 2.
        g.push_back(n < 0 ? hmi::GLYPH_MINUS : hmi::GLYPH_BLANK);
        if (n < 0)
            n = -n;
        for (long p = 10000; p >= 1; p /= 10)
            g.push_back(digit(n / p));
    } else {
        // Four digits, with anything above them dropped by `digit`. A timer preset of 5.25 at base
        // 1 is 525 and gives 0, 5, 2, 5.
        for (long p = 1000; p >= 1; p /= 10)
            g.push_back(digit(n / p));
    }
    return g;
}

// m_ItemSources holds positions in the host's block list, not pointers. They were collected when
// the dialog opened and are good only while that list keeps its order; a change to it calls for
// CollectItemSources and FillItemList again.
CItemBase* CHmiTextDlg::ItemBlock(int item) const
{
    if (!m_pHost || item < 0 || item >= int(m_ItemSources.size()))
        return nullptr;
    return m_pHost->Blocks().GetAt(m_ItemSources[std::size_t(item)]);
}

hmi::CompareCounter CHmiTextDlg::CompareCounters() const
{
    // A counter's inline field is shorter in mode 7, and the cells do not record the mode, so the
    // field helpers have to ask the program. The digits '1' and 'A' mean counter 26. The function
    // captures `this` and must not outlive the dialog.
    return [this](char hi, char lo) {
        const int number = hmi::HexDigitValue(hi) * 16 + hmi::HexDigitValue(lo);
        if (!m_pHost)
            return false;
        const CBlockList& blocks = m_pHost->Blocks();
        for (int i = 0; i < blocks.GetCount(); ++i)
            if (auto* c = dynamic_cast<const CCounter*>(blocks.GetAt(i)))
                if (c->m_nNumber == number)
                    return c->m_nMode == 7;
        // A number that no counter has is treated as an ordinary counter.
        return false;
    };
}

// The order in which sources are added here is the order of the item list, since FillItemList
// gives entry k row k. Later code turns a row straight into an index of m_ItemSources.
void CHmiTextDlg::CollectItemSources()
{
    m_ItemSources.clear();
    if (!m_pHost)
        return;
    const CBlockList& blocks = m_pHost->Blocks();
    auto add = [this, &blocks](const CString& name, bool functionBlock) {
        // A name the program does not use is simply left out, so the loops below can try every
        // possible number.
        const int i = blocks.FindByName(name);
        if (i < 0)
            return;
        const int type = blocks.GetAt(i)->m_nType;
        // Blocks named "B" and a number can be of many types; the five tested here are the ones
        // kept. The operand calls pass false because their prefix already settles the kind.
        if (functionBlock && type != BT_TIMER && type != BT_COUNTER && type != BT_RTC && type != BT_COMPARE &&
            type != BT_DR)
            return;
        m_ItemSources.push_back(i);
    };
    // Without a model the operand counts are all 0, which leaves only the numbered function blocks
    // in the list.
    const CModelType* m = m_pModelType;
    auto operands = [&](const char* prefix, int count, int last) {
        for (int n = 1; n <= count && n <= last; ++n) {
            CString name;
            // Operand numbers are two hexadecimal digits: input 10 is looked up as "I0A". The
            // function blocks below use three decimal digits instead, as in "B010".
            name.Format("%s%.2X", prefix, n);
            add(name, false);
        }
    };
    // Inputs and extension inputs end at I0F and X0F; keys at Z04.
    operands("I", m ? m->Input : 0, 15);
    operands("X", m ? m->X : 0, 15);
    operands("Z", m ? m->Z : 0, 4);
    operands("M", m ? m->Marker : 0, 255);
    operands("N", m ? m->NMarker : 0, 255);
    for (int n = 1; n < g_nBlockLimit; ++n) {
        CString name;
        name.Format("B%.3d", n);
        add(name, true);
    }
    operands("AQ", m ? m->Aq : 0, 255);
    operands("AT", m ? m->At : 0, 255);
}

void CHmiTextDlg::FillItemList()
{
    m_Items.clear();
    m_ItemList.DeleteAllItems();
    // Each picture is 48 pixels wide and white is the transparent colour. If the strip cannot be
    // loaded, the list still works without pictures.
    if (m_ImageList.Create(IDB_ITEM_IMAGES, 48, 0, RGB(255, 255, 255)))
        m_ItemList.SetImageList(&m_ImageList, LVSIL_SMALL);
    for (std::size_t k = 0; k < m_ItemSources.size(); ++k) {
        const CItemBase* b = ItemBlock(int(k));
        HmiScreenRecord item;
        item.nBlockType = b->m_nType;
        CString text = b->m_strName;
        const int mode = b->GetMode();
        CString modeText;
        if (const UINT modeName = ParamModeNameId(b->m_nType, mode))
            modeText = LoadText(modeName);
        // Data registers also come from the "B" names but are listed by name alone; only these
        // four types get a mode and its text.
        if (b->m_nType == BT_TIMER || b->m_nType == BT_COUNTER || b->m_nType == BT_RTC || b->m_nType == BT_COMPARE) {
            item.nModePlus1 = mode + 1;
            text += " " + modeText;
        }
        m_Items.push_back(item);
        m_ItemList.InsertItem(int(k), text, ItemImage(b));
    }
}

void CHmiTextDlg::FillFieldList(int item)
{
    // The list is emptied before the block is looked up, so an invalid item leaves no fields of
    // the previous one to click on.
    m_FieldList.DeleteAllItems();
    const CItemBase* b = ItemBlock(item);
    if (!b)
        return;
    const std::vector<FieldEntry> entries = FieldEntries(b);
    for (std::size_t i = 0; i < entries.size(); ++i)
        m_FieldList.InsertItem(int(i), entries[i].text);
}

void CHmiTextDlg::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* nm = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // The notification also comes for focus changes and for deselection. Only the step from
    // unselected to selected refills the fields, which also makes the deselecting loop in
    // SyncListsToCursor harmless here.
    if (!(nm->uNewState & LVIS_SELECTED) || (nm->uOldState & LVIS_SELECTED))
        return;
    m_nItem = nm->iItem;
    FillFieldList(m_nItem);
}

void CHmiTextDlg::OnClickField(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    (void)pNMHDR;
    // The first line of a phone screen is kept for the phone text, so no field may go there.
    if (hmi::IsPhoneScreen(Current()) && m_nCursor < 16)
        return;
    const int entry = m_FieldList.GetNextItem(-1, LVNI_SELECTED);
    if (entry < 0 || m_nItem < 0)
        return;
    // Brings the check boxes into their members first, because InsertField hands m_bPhoneScreen on
    // to the clearing helpers.
    UpdateData(TRUE);
    m_nField = entry;
    InsertField(m_nItem, entry);
    m_ItemList.SetFocus();
    m_FieldList.SetFocus();
}

// Each refusal returns before the record is touched, so a field that does not fit changes nothing.
// Otherwise bytes and preview glyphs are written for the same cells: the bytes go into the block
// on OK, and the glyphs are what OnPaint draws.
void CHmiTextDlg::InsertField(int item, int entryIndex)
{
    const CItemBase* b = ItemBlock(item);
    if (!b)
        return;
    const std::vector<FieldEntry> entries = FieldEntries(b);
    if (entryIndex < 0 || entryIndex >= int(entries.size()))
        return;
    const FieldEntry& e = entries[std::size_t(entryIndex)];
    HmiScreenRecord& r = Current();
    const int line = m_nCursor / 16, col = m_nCursor % 16;
    const bool operand = b->m_nType == BT_INPUT || b->m_nType == BT_X || b->m_nType == BT_MARKER ||
                         b->m_nType == BT_N || b->m_nType == BT_Z;
    const char h = hmi::NibbleToHex(e.number / 16), l = hmi::NibbleToHex(e.number % 16);
    // The padding lets the three name characters be read even when the name is shorter.
    CString name = b->m_strName + "   ";

    if (e.inlineField) {
        const bool compare = e.letter == 'C' && b->GetMode() == 7;
        const int width = InlineWidth(e.letter, compare);
        // A field may not cross the end of a line. A timer field of 5 cells can start in column 11
        // at the latest.
        if (col > 16 - width)
            return;
        // The bytes: the marker, the kind letter and number, then one '#' per
        // value cell the relay fills in.
        std::vector<BYTE> bytes = {hmi::MARK_INLINE};
        std::vector<int> glyphs;
        auto G = [](char c) { return c == '#' ? int(hmi::GLYPH_HASH) : hmi::FieldGlyph(c); };
        if (operand) {
            bytes.insert(bytes.end(), {BYTE(name[0]), BYTE(name[1]), BYTE(name[2])});
            glyphs = {hmi::GLYPH_HASH, G(name[0]), G(name[1]), G(name[2])};
        } else {
            bytes.insert(bytes.end(), {BYTE(e.letter), BYTE(h), BYTE(l)});
            // One character per glyph cell: '@' takes the high and then the low hexadecimal digit,
            // '?' the low digit alone. Analog input 5 is previewed as "#A05#", which works because
            // its number never exceeds 8.
            const char* look = e.letter == 'T'   ? "#T@@#"
                               : e.letter == 'C' ? (compare ? "#C@@" : "#C@@##")
                               : e.letter == 'D' ? "#DR@@#"
                               : e.letter == 'O' ? "#AQ@@#"
                               : e.letter == 'W' ? "#AT@@##"
                                                 : "#A0?#";
            int digit = 0;
            for (const char* p = look; *p; ++p) {
                if (*p == '@')
                    glyphs.push_back(G(digit++ == 0 ? h : l));
                else if (*p == '?')
                    glyphs.push_back(G(l));
                else
                    glyphs.push_back(G(*p));
            }
            const int hashes = e.letter == 'T' || e.letter == 'A' ? 1 : compare ? 0 : 2;
            bytes.insert(bytes.end(), std::size_t(hashes), BYTE('#'));
        }
        // Room is made before anything is written, since clearing afterwards would wipe the new
        // field. A value row owns its whole line and has to go entirely; other contents are
        // handled around the cursor.
        if (hmi::IsValueRow(r, line))
            hmi::ClearFieldRow(r, m_nCursor, false, m_bPhoneScreen);
        else
            hmi::MakeRoomForInlineField(r, m_nCursor, int(bytes.size()), m_bPhoneScreen, CompareCounters());
        for (std::size_t i = 0; i < bytes.size(); ++i)
            r.bytes[m_nCursor + int(i)] = bytes[i];
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            r.nGlyph[m_nCursor + int(i)] = glyphs[i];
    } else {
        const bool clockPreset = e.letter == 'R' && e.mark == hmi::MARK_PRESET_ROW;
        // The clock preset fills three of the four lines, so it can start on the first or second
        // line only.
        if (clockPreset && line > 1)
            return;
        hmi::ClearFieldRow(r, m_nCursor, clockPreset, m_bPhoneScreen);
        const int rows = clockPreset ? 3 : 1;
        for (int k = 0; k < rows; ++k) {
            const int row = line + k;
            hmi::ClearLine(r, row);
            BYTE* p = r.bytes + 16 * row;
            int* g = r.nGlyph + 16 * row;
            // The layout of a value row: the mark in cell 0, the letter in 1, the number in 2 and
            // 3, and the index in 5. SyncListsToCursor reads cells 1 to 3 back, so the two must
            // change together.
            p[0] = e.mark;
            if (operand) {
                p[1] = BYTE(name[0]), p[2] = BYTE(name[1]), p[3] = BYTE(name[2]);
            } else {
                p[1] = BYTE(e.letter), p[2] = BYTE(h), p[3] = BYTE(l);
                p[5] = BYTE(clockPreset ? char('1' + k) : e.index);
            }
            // The preview: label, number, '=', the value, the unit.
            int c = 1;
            // Glyphs past column 15 are dropped, so a long text cannot spill into the next line.
            auto put = [&](int glyph) {
                if (c < 16)
                    g[c++] = glyph;
            };
            auto putText = [&](const char* s) {
                for (; *s; ++s)
                    put(*s == '#' ? int(hmi::GLYPH_HASH) : *s == ':' ? 305 : hmi::FieldGlyph(*s));
            };
            const bool preset = e.mark == hmi::MARK_PRESET_ROW;
            if (operand) {
                for (int i = 0; i < 3; ++i)
                    put(hmi::FieldGlyph(name[i]));
                put(hmi::GLYPH_EQUAL);
                putText("###");
                continue;
            }
            // The bytes hold one letter where the preview shows two, so the preview is not a copy
            // of the row's bytes.
            putText(e.letter == 'D' ? "DR" : e.letter == 'O' ? "AQ" : e.letter == 'W' ? "AT" : CString(e.letter).GetString());
            put(hmi::FieldGlyph(h));
            put(hmi::FieldGlyph(l));
            put(hmi::GLYPH_EQUAL);
            // Digits with the decimal point after `intDigits` of them.
            auto value = [&](std::vector<int> digits, int intDigits) {
                // The point goes in front of digit number `intDigits`: 0, 5, 2, 5 with 2 shows
                // "05.25". A count equal to the number of digits gives no point. Presets show
                // their digits, while current values show '#' in each digit cell.
                for (std::size_t i = 0; i < digits.size(); ++i) {
                    if (int(i) == intDigits)
                        put(hmi::GLYPH_POINT);
                    put(preset || digits[i] == hmi::GLYPH_BLANK || digits[i] == hmi::GLYPH_MINUS ? digits[i]
                                                                                                 : int(hmi::GLYPH_HASH));
                }
            };
            switch (e.letter) {
            case 'T': {
                auto* t = static_cast<const CTimer*>(b);
                // The stored base counts from 0, FormatValueGlyphs from 1.
                const int base = (e.second ? t->m_nTimeBase2 : t->m_nTimeBase1) + 1;
                // A preset taken from another block shows that block's LCD
                // notation in the five cells of the digits.
                const int m = t->m_nMode;
                const int pin = e.second ? 3 : m == 0 || m == 4 || m == 6 || m == 7 ? 2 : 3;
                const CString source = preset && m_pHost ? m_pHost->PinSourceText(t, pin) : CString(" ");
                // A single blank means that there is no source block to show. Current values and a
                // dialog without a host take the same way to the digits.
                if (source != " ") {
                    putText(source.Left(5).GetString());
                    for (int k = source.GetLength(); k < 5; ++k)
                        put(hmi::GLYPH_BLANK);
                } else {
                    value(FormatValueGlyphs('T', base, e.second ? t->m_fPreset2 : t->m_fPreset1),
                          base == 1 ? 2 : base == 2 ? 3 : 4);
                    // Four digits without a point are one cell short of "05.25"; the blank keeps
                    // the unit in the same column for each base.
                    if (base >= 3)
                        put(hmi::GLYPH_BLANK);
                }
                putText(base == 4 ? "Min" : "Sec");
                break;
            }
            case 'C': {
                auto* cn = static_cast<const CCounter*>(b);
                // The mark must be tested as well as the index, because the current value row of a
                // mode 7 counter also carries '1' and has to show six count digits instead of a
                // time with two decimals.
                if (e.index == '1' && cn->m_nMode == 7 && preset)
                    value(FormatValueGlyphs('C', 1, cn->m_fFixedTime), 2);
                else
                    value(FormatValueGlyphs('C', 0, e.index == '2' ? cn->m_nUpper : e.index == '3' ? cn->m_nLower
                                                                                                   : cn->m_nPreset),
                          6);
                break;
            }
            case 'D':
                value(FormatValueGlyphs('D', 0, static_cast<const CDR*>(b)->m_nPreset), 6);
                break;
            case 'W':
                value(FormatValueGlyphs('W', 0, 0), 5);
                // The label ends in cell 5 and the sign, digits and point fill cells 6 to 12, so
                // the unit starts in 13.
                c = 13;
                put(hmi::GLYPH_DEGREE);
                put(hmi::FieldGlyph('C'));
                break;
            case 'O': {
                value(FormatValueGlyphs('O', 0, 0), 2);
                const int ch = NumberOf(b);
                const int mode = m_pHost ? m_pHost->AqOutputMode(ch) : 0;
                c = 11;
                putText(mode == 2 || mode == 4 ? "mA" : "V");
                break;
            }
            case 'G': {
                auto* cmp = static_cast<const CAnalogCompare*>(b);
                value(FormatValueGlyphs('G', 0, e.index == '1' ? cmp->m_fAxConst : e.index == '2' ? cmp->m_fAyConst
                                                                                                   : cmp->m_fRefValue),
                      2);
                putText("V");
                break;
            }
            case 'A':
                putText("##.##V");
                break;
            case 'R':
                putText(clockPreset && k == 2 ? "##.##" : "##:##");
                break;
            default:
                break;
            }
        }
        m_bValueRow = 1;
    }
    m_bModified = 1;
    Invalidate(FALSE);
}

void CHmiTextDlg::SyncListsToCursor()
{
    // The reverse of InsertField: reads the field under the cursor and selects its item. Both
    // lists are reset first, so a cursor on plain text leaves nothing selected and m_nItem at -1,
    // which OnClickField checks.
    m_FieldList.DeleteAllItems();
    for (int i = 0; i < m_ItemList.GetItemCount(); ++i)
        m_ItemList.SetItemState(i, 0, LVIS_SELECTED);
    m_nField = -1;
    m_nItem = -1;
    const HmiScreenRecord& r = Current();
    const int line = m_nCursor / 16;
    // What the cell shows: a kind letter with a number, or an operand name.
    char letter = 0;
    CString name;
    int number = -1;
    // `at` is the marker cell. The same three cells are read both ways, as a letter with a number
    // and as a name; the block's type decides below which reading counts. "T1A" is timer 26, while
    // "I0A" is compared as a name.
    auto read = [&](int at) {
        letter = char(r.bytes[at + 1]);
        number = hmi::HexDigitValue(char(r.bytes[at + 2])) * 16 + hmi::HexDigitValue(char(r.bytes[at + 3]));
        name = CString(char(r.bytes[at + 1])) + char(r.bytes[at + 2]) + char(r.bytes[at + 3]);
    };
    if (hmi::IsValueRow(r, line)) {
        m_bValueRow = 1;
        read(16 * line);
    } else {
        const int start = hmi::InlineFieldAt(r, m_nCursor, CompareCounters());
        // A field start too close to the end of the record would make `read` run past the last
        // cell.
        if (start < 0 || start + 3 >= hmi::CELLS)
            return;
        m_bValueRow = 0;
        read(start);
    }
    for (std::size_t k = 0; k < m_ItemSources.size(); ++k) {
        const CItemBase* b = ItemBlock(int(k));
        bool match = false;
        switch (b->m_nType) {
        case BT_TIMER: match = letter == 'T' && NumberOf(b) == number; break;
        case BT_COUNTER: match = letter == 'C' && NumberOf(b) == number; break;
        case BT_RTC: match = letter == 'R' && NumberOf(b) == number; break;
        case BT_COMPARE: match = letter == 'G' && NumberOf(b) == number; break;
        case BT_INPUT: case BT_X: case BT_MARKER: case BT_N: case BT_Z: match = b->m_strName == name; break;
        default: break;
        }
        if (match) {
            m_ItemList.SetItemState(int(k), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_ItemList.EnsureVisible(int(k), FALSE);
            m_nItem = int(k);
            FillFieldList(m_nItem);
            return;
        }
    }
}

} // namespace fbd
