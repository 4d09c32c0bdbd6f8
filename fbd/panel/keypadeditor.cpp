// The relay's own program editor on the emulated panel (the DUD entry of the
// main menu): one block at a time in keypad notation, the left key walking
// from an input into the block that feeds it and the right key back, the
// select key choosing an input, entering its source and confirming, the up
// and down keys stepping rows, outputs, groups, modes, gate types, kinds and
// numbers, and the back key dropping an entry or leaving the editor.
//
// Entry fields: an input row's field starts in its column 0 (where the group
// letters Co, Nr, Fn, Bn stand while a field is chosen); a source being
// entered stands where the block screen shows sources, its kind letter in
// column 1 and its number in columns 2 and 3. Every key uses these cells. The
// type field of a gate is entered like a source (select while browsing with
// the cursor on it): the up and down keys then make a gate of the next type
// that takes over the name, place and inputs of the gate as it was.
#include "fbd/panel/frontpanel.h"
#include "link/linkview.h"
#include "fbd/panel/panelcodes.h"

#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"

#include <algorithm>
#include <iterator>

namespace {

// A range test that rests on the order of the type codes. For these types the type cell steps the
// mode, through CreateBlockForMode; for gates it steps the type.
bool IsFunction2023(int t)
{
    return t >= BT_TIMER && t <= BT_COMPARE;
}

// The gate types the type field steps through, in the up key's order; the
// down key takes them in reverse, and after the last comes the first again.
const int kGateTypeCycle[] = {BT_AND, BT_ANDEDGE, BT_NAND, BT_NANDEDGE, BT_OR,
                              BT_NOR, BT_XOR, BT_RS, BT_NOT, BT_PULSE};

// The gate type after t in the cycle (before it for the down key); -1 for a
// type outside the cycle, whose type field does not step.
int NextGateType(int t, int up)
{
    // Adding n before the modulo keeps the index from going negative: down from BT_AND is (0 + 10
    // - 1) % 10 = 9, which is BT_PULSE.
    const int n = int(std::size(kGateTypeCycle));
    for (int i = 0; i < n; ++i)
        if (kGateTypeCycle[i] == t)
            return kGateTypeCycle[up ? (i + 1) % n : (i + n - 1) % n];
    // Callers also use this answer as the test for whether a block's type field can be stepped at
    // all.
    return -1;
}

// The index is the source kind, in the order of the table in MakeSourceName. Kinds 0-5 carry a
// number, 6 and 7 are the fixed levels, and 8 leaves the input unconnected.
const char* const kSourceKindText[9] = {"I01", "X01", "Q01", "Y01", "M01", "N01", "Hi", "Lo", "Nop"};
// The index is the source group: 0 enters an operand, 1 inserts a new gate, 2 inserts a new
// function block and 3 picks a name from the editor's list of block numbers.
const char* const kGroupText[4] = {"Co", "Nr", "Fn", "Bn"};

} // namespace

// ---------------------------------------------------------------- small functions

int CFrontPanel::OutputKindToType(int kind)
{
    static const int kTypes[8] = {BT_OUTPUT, BT_Y, BT_MARKER, BT_N, BT_HMI, BT_LINK, BT_PWM, BT_SHIFT};
    // The order of the table is that of the letters "QYMNHLPS" in UpdateKeypadSelection, so both
    // must change together. A kind outside 0-7 comes back unchanged.
    return kind >= 0 && kind < 8 ? kTypes[kind] : kind;
}

CString CFrontPanel::MakeOutputName(int kind, int number)
{
    const CString prefix = GetItemPrefix(OutputKindToType(kind));
    CString s;
    // Names with the prefix B take three hex digits and others two: number 10 becomes "B00A" after
    // B but "Q0A" after Q.
    s.Format(prefix == "B" ? "%s%.3X" : "%s%.2X", prefix.GetString(), number);
    return s;
}

CString CFrontPanel::MakeSourceName(int kind, int number)
{
    static const int kTypes[8] = {BT_INPUT, BT_X, BT_OUTPUT, BT_Y, BT_MARKER, BT_N, BT_HIGH, BT_LOW};
    // Kind 8, the Nop entry, ends here. SettoItemlabel takes the empty name as "not connected", so
    // this is how an input is cleared.
    if (kind < 0 || kind > 7)
        return CString();
    return GetItemPrefix(kTypes[kind]) + PanelHex2(number);
}

// The offset is 12 times the row, not the cell offset of 16 per row that GetKeypadInputSource
// takes; mixing the two finds the wrong pin or none. Offsets other than 0, 12, 24 and 36 give an
// empty string.
CString CFrontPanel::GetKeypadPinNumber(const CItemBase* block, int offset)
{
    const int t = block ? block->m_nType : 0;
    switch (offset) {
    case 0: return "1";
    // PWM, counter and comparator have their first input in row 0, so row 1 is their second. A
    // gate or a timer has nothing in row 0 and starts here with pin "1".
    case 12: return (t == BT_PWM || t == BT_COUNTER || t == BT_COMPARE) ? "2" : "1";
    case 24:
        // Tested before the general function and gate case below, because counter and comparator
        // are function types too and would otherwise get "2".
        if (t == BT_COUNTER || t == BT_COMPARE || t == BT_PWM) return "3";
        return (IsFunctionOrGateType(t) || t == BT_SHIFT) ? "2" : "1";
    case 36: return t == BT_PWM ? "4" : "3";
    default: return CString();
    }
}

// Brings the editor's kind and number back into step with what the display shows, by reading the
// glyphs. This is needed after the cursor moves, because the up and down keys step from those
// stored values and not from the display.
void CFrontPanel::UpdateKeypadSelection(int glyph, int cell)
{
    // Letter glyphs lie 247 above their character codes, so glyph 320 is 'I' (73). By the same
    // offset digit 0 is glyph 295 and 'A' is 312.
    const int ch = glyph - 247;
    if (cell == 1 || cell == 17 || cell == 33 || cell == 49) {
        // The cell to the right tells "Nop" from an N operand, since both begin with N: an 'o'
        // there means kind 8, a digit means kind 5.
        const int next = cell + 1 < 64 ? m_lcd.Cell(cell + 1) - 247 : 0;
        switch (ch) {
        case 'I': m_keypad.SetSourceKind(0); break;
        case 'X': m_keypad.SetSourceKind(1); break;
        case 'Q': m_keypad.SetSourceKind(2); break;
        case 'Y': m_keypad.SetSourceKind(3); break;
        case 'M': m_keypad.SetSourceKind(4); break;
        case 'N': m_keypad.SetSourceKind(next == 'o' ? 8 : 5); break;
        case 'H': m_keypad.SetSourceKind(6); break;
        case 'L': m_keypad.SetSourceKind(7); break;
        // Another letter, such as the B of a block name, leaves the kind as it was.
        default: break;
        }
    } else if (cell == 3 || cell == 19 || cell == 20 || cell == 35 || cell == 36 || cell == 40 || cell == 51) {
        const int units = glyph >= 312 && glyph <= 317 ? glyph - 312 + 10 : glyph - 295;
        // Two cells make one hex number: glyphs 296 and 312 are 1 and A, giving 1 * 16 + 10 = 26.
        // The left cell is read as a digit from 0 to 9.
        m_keypad.SetNumber((m_lcd.Cell(cell - 1) - 295) * 16 + units);
    } else if (cell == 38) {
        static const char kLetters[] = "QYMNHLPS";
        for (int k = 0; k < 8; ++k)
            if (ch == kLetters[k])
                m_keypad.SetOutputKind(k);
    }
}

// Opens an entry at the given cell, which the caller sets to column 1 of the row. It loads the
// kind and number from the present source where it can, so that the up and down keys go on from
// there, and writes the starting text.
void CFrontPanel::BeginKeypadSourceEdit(const CItemBase* block, int cell)
{
    CString t = GetKeypadInputSource(block, cell - cell % 16);
    for (int i = 0; i < 3 && cell % 16 + i <= 3; ++i)
        m_lcd.SetCell(cell + i, LCD_GLYPH_BLANK);
    int n = t.GetLength();
    // A block name cannot be stepped as kind and number, so an input fed by a block starts its
    // entry at Nop, like an unconnected one. The diagram keeps the old connection until the entry
    // is confirmed.
    if (t.IsEmpty() || t[0] == 'B') {
        if (t.IsEmpty()) n = 3;
        t = "Nop";
        m_keypad.SetSourceKind(8);
        m_keypad.SetNumber(1);
    } else {
        switch (t[0]) {
        case 'H': m_keypad.SetSourceKind(6); break;
        case 'I': m_keypad.SetSourceKind(0); break;
        case 'L': m_keypad.SetSourceKind(7); break;
        case 'M': m_keypad.SetSourceKind(4); break;
        case 'N': m_keypad.SetSourceKind(5); break;
        case 'Q': m_keypad.SetSourceKind(2); break;
        case 'X': m_keypad.SetSourceKind(1); break;
        case 'Y': m_keypad.SetSourceKind(3); break;
        default: break;
        }
        if (t.GetLength() > 2) {
            const char c = t[2];
            if ((c >= '1' && c <= '9') || (c >= 'A' && c <= 'F'))
                m_keypad.SetNumber(HexCharToInt(c));
        }
        // A name of more than three characters shows just its first two, so "Hi01" reads Hi.
        if (n > 3)
            n = 2;
    }
    // The entry stays within the source columns 0-3 of its row.
    for (int i = 0; i < n && cell % 16 + i <= 3; ++i)
        m_lcd.SetCell(cell + i, i < t.GetLength() ? CharToGlyph(t[i]) : LCD_GLYPH_BLANK);
}

// Makes a new block stand in for an old one by taking its name, place and input sources. The
// editor's pin records must be those of newBlock, so call this directly after the block is made.
// The diagram is read but not changed; StoreKeypadBlock carries out the replacement later.
void CFrontPanel::InheritBlockConnections(CItemBase* newBlock, const CItemBase* oldBlock)
{
    if (!newBlock || !oldBlock)
        return;
    newBlock->m_strName = oldBlock->m_strName;
    newBlock->m_nX = oldBlock->m_nX;
    newBlock->m_nY = oldBlock->m_nY;
    const CDiagramModel* d = Doc.PanelDiagram();
    for (int i = 0; i < m_keypad.Pins().GetCount(); ++i) {
        CPin k = m_keypad.Pins().GetAt(i);
        // The output's record is renamed too. The pins were built under the new block's first
        // name, for example "B00", and would otherwise belong to nobody.
        k.m_strOwner = newBlock->m_strName;
        // The index serves as pin number, which holds because these blocks have their output as
        // pin 0. Inputs the old block did not have keep what their record already holds, and
        // inputs the new block lacks are simply not copied.
        if (k.m_nDir == 0 && i < oldBlock->m_nPinCount && d) {
            CString number;
            number.Format("%d", i);
            for (const CPin& p : d->m_PinList.m_List)
                if (p.m_strOwner == oldBlock->m_strName && p.m_nDir == 0 && p.m_strPinNumber == number &&
                    !p.m_strSource.IsEmpty()) {
                    // Taken only from a pin that has a source, so a source set beforehand by a
                    // mode step survives when the diagram has nothing for that pin.
                    k.m_strSource = p.m_strSource;
                    k.m_bConnected = 1;
                }
        }
        // k is a copy of the record, so without this call the changes would be lost.
        m_keypad.SetPin(i, k);
    }
}

// ---------------------------------------------------------------- entry and leave

void CFrontPanel::StartKeypadProgram()
{
    m_menus.SetEdit(EDIT_IDLE);
    m_menus.SetPage(MENU_KEYPAD);
    // If the diagram has no Q01, one is made and kept by the editor alone. It enters the diagram
    // when one of its inputs is chosen, so opening the editor does not add it.
    m_blockScreens.SetBlock(FindOrCreateKeypadBlock(BT_OUTPUT, "Q01"));
    m_blockScreens.SetBackup(m_blockScreens.Block() ? m_blockScreens.Block()->Clone() : nullptr);
    BuildKeypadBlockScreen(m_blockScreens.Block());
    // Kind 0 and number 1 must match the Q01 on the display, because the step keys compute the
    // next output from these two values.
    m_keypad.SetOutputKind(0);
    m_keypad.SetNumber(1);
    m_lcd.SetCursor(38);
    // Saved after the cursor is placed, because the select, back and step keys begin by putting
    // this glyph back.
    m_lcd.SaveCursorGlyph();
}

void CFrontPanel::EndKeypadProgram()
{
    // The path and the shown block may point to blocks that only the editor keeps. Those pointers
    // are dropped before FreeLoose so that none is left to a freed block.
    m_keypad.ClearPath();
    m_keypad.ClearPins();
    m_blockScreens.SetBlock(nullptr);
    m_blockScreens.SetBackup(nullptr);
    m_keypad.FreeLoose();
}

namespace {

// Whether row r of the block's screen holds one of its inputs.
bool RowIsInput(const CFrontPanel& p, const CItemBase* b, int r)
{
    if (!b || r < 0 || r > 3)
        return false;
    const int t = b->m_nType;
    if (t == BT_INPUT || t == BT_AINPUT || t == BT_HSINPUT || t == BT_X)
        return false;
    // Has to agree with the rows BuildKeypadBlockScreen draws: four for mode 1, otherwise row 0
    // alone.
    if (t == BT_PWM)
        return b->GetMode() == 1 ? true : r == 0;
    if (t == BT_SHIFT)
        return r == 1 || r == 2;
    if (t <= BT_LINK)
        return r == 2;
    // The screen shows a source text (or Nop) in the row.
    (void)p;
    return !CFrontPanel::GetKeypadPinNumber(b, 12 * r).IsEmpty() && p.Lcd().Cell(16 * r + 4) == 407;
}

} // namespace

// ---------------------------------------------------------------- select and back

void CFrontPanel::KeypadSelectKey()
{
    // Select has three meanings by edit state. While browsing it opens a field, a parameter screen
    // or a gate's type; in a field it confirms a mode or goes on to the entry for the chosen
    // group; in an entry it writes the result into the diagram. The glyph under the cursor goes
    // back first, since the code below reads cells and redraws.
    m_lcd.RestoreCursorGlyph();
    CItemBase* b = m_blockScreens.Block();
    if (!b) {
        Window.PanelRedraw();
        return;
    }
    const int t = b->m_nType;
    const int row = m_lcd.Cursor() / 16;
    const int rowStart = 16 * row;
    if (m_menus.Edit() == EDIT_IDLE) {
        if ((m_lcd.Cursor() % 16) <= 1 && RowIsInput(*this, b, row)) {
            // The input field is chosen: what goes there is picked with up and down.
            m_menus.SetEdit(EDIT_KEYPAD_FIELD);
            m_lcd.SetCursor(rowStart);
            // Kept for the case that a function block is inserted here: each mode step builds new
            // pins, and the old source is handed to them again from this copy.
            m_keypad.SetFieldSource(GetKeypadInputSource(b, rowStart));
            m_keypad.SetSourceGroup(0);
            PutLcdText(rowStart, kGroupText[0]);
            m_lcd.SetCell(rowStart + 2, LCD_GLYPH_BLANK);
        } else if ((m_lcd.Cursor() == KEYPAD_OUTPUT_LETTER_CELL || m_lcd.Cursor() == KEYPAD_OUTPUT_LOW_DIGIT_CELL) &&
                   t >= BT_HMI && t <= BT_LINK) {
            // An output-function item's settings open on its parameter screen;
            // the back key returns to the item.
            m_menus.SetPage(MENU_PARAMETER);
            // Marks that the parameter screen was opened from the keypad editor and not from the
            // parameter menu.
            m_blockScreens.SetFromKeypad(1);
            m_lcd.SetCursor((t == BT_HMI || t == BT_LINK) ? OUTPUT_PARAM_MODE_CELL
                            : t == BT_PWM                 ? OUTPUT_PARAM_PWM_CELL
                                                          : OUTPUT_PARAM_SHIFT_CELL);
            BuildOutputFunctionScreen(b, m_lcd.Cursor(), -1);
            if (Doc.PanelSimulating())
                Window.PanelKillTimer(LINK_TIMER_STATUS);
        } else if (m_lcd.Cursor() == KEYPAD_TYPE_CELL && NextGateType(t, 1) >= 0) {
            // The gate's type field: up and down step the type on a copy,
            // select stores it, back returns to the gate as it was.
            m_blockScreens.SetBackup(b->Clone());
            // The type field shares the edit state of a source entry. The branches that follow
            // tell the two apart by the cursor cell, so the cursor must stay on KEYPAD_TYPE_CELL
            // during the entry.
            m_menus.SetEdit(EDIT_KEYPAD_SOURCE);
        } else if (t > BT_LINK && (m_lcd.Cursor() == 48 || m_lcd.Cursor() == 49) && m_lcd.Cell(49) == Ch('P')) {
            m_menus.SetPage(MENU_PARAMETER);
            m_blockScreens.SetFromKeypad(1);
            if (t == BT_PID || t == BT_MX || t == BT_AR)
                m_blockScreens.SetPage(1);
            BuildFunctionBlockScreen(b, -1, -1);
            switch (t) {
            case BT_TIMER: m_lcd.SetCursor(m_lcd.Cell(40) == LCD_GLYPH_BLANK ? 39 : 36); break;
            case BT_COUNTER:
                m_lcd.SetCursor(b->GetMode() == 7 ? 20 : 36);
                SnapCursorToDigit();
                break;
            case BT_RTC: m_lcd.SetCursor(b->GetMode() <= 1 ? 37 : b->GetMode() == 3 ? 50 : 36); break;
            case BT_DR: case BT_MX: {
                // Onto the value in row 2, within the row; a row without a
                // digit leaves the cursor at its start.
                int c = 39;
                // The count bounds the search, since in a row without a digit nothing else would
                // end it.
                for (int i = 0; i < 16; ++i) {
                    const int g = m_lcd.Cell(c);
                    if (!(g == LCD_GLYPH_BLANK || g == LCD_GLYPH_POINT || g >= LCD_GLYPH_COLON))
                        break;
                    c = c % 16 <= 8 ? c + 1 : c - 1;
                }
                // The loop can also end by its count, so the cell is tested once more before the
                // cursor is put there.
                const int g = m_lcd.Cell(c);
                m_lcd.SetCursor((g == LCD_GLYPH_BLANK || g == LCD_GLYPH_POINT || g >= LCD_GLYPH_COLON) ? 39 : c);
                break;
            }
            case BT_MU: m_lcd.SetCursor(21); break;
            default:
                m_lcd.SetCursor(52);
                SnapCursorToDigit();
                break;
            }
            if (Doc.PanelSimulating())
                Window.PanelKillTimer(LINK_TIMER_STATUS);
        }
    } else if (m_menus.Edit() == EDIT_KEYPAD_FIELD) {
        if (IsFunction2023(t) && m_lcd.Cursor() == KEYPAD_TYPE_CELL) {
            // The mode of a new or changed block is confirmed.
            m_keypad.SetChanged(1);
            // Stored with replace, since the mode steps may have made another block of the same
            // name. The store also copies the editor's pin records, so these are cleared only
            // afterwards.
            StoreKeypadBlock(b, 1);
            m_keypad.ClearPins();
            m_blockScreens.SetBackup(b->Clone());
            // The block before it in the path is the one that asked for this block. Its input must
            // name the new block before the completion runs, because CompleteKeypadProgram removes
            // a function block whose output no pin takes.
            if (!m_keypad.Path().m_List.empty() && !m_keypad.FieldPin().IsEmpty())
                SettoItemlabel(m_keypad.Path().m_List.back()->m_strName, m_keypad.FieldPin(), b->m_strName);
            CompleteKeypadProgram();
            m_menus.SetEdit(EDIT_IDLE);
            BuildKeypadBlockScreen(b);
        } else if (m_lcd.Cursor() % 16 == 0 && RowIsInput(*this, b, row)) {
            const CString pin = GetKeypadPinNumber(b, 12 * row);
            // Read now, because creating the new block replaces the editor's pin records, which
            // may be the only place that holds this source.
            const CString present = GetKeypadInputSource(b, rowStart);
            m_keypad.SetFieldPin(pin);
            if (m_keypad.SourceGroup() == 1 || m_keypad.SourceGroup() == 2) {
                // Pushed before the new block's screen is built, since that screen shows the last
                // path entry as the block it feeds.
                m_keypad.PushPath(b);
                m_keypad.SetChanged(1);
                // Stored before the new block is made, for two reasons: the store uses the
                // editor's pin records, which the next call overwrites, and SettoItemlabel refuses
                // an owner the diagram lacks. Without replace, a block already in the diagram
                // stays untouched.
                StoreKeypadBlock(b, 0);
                CItemBase* n = FindOrCreateKeypadBlock(m_keypad.SourceGroup() == 1 ? BT_AND : BT_TIMER, CString());
                if (n && m_keypad.SourceGroup() == 1) {
                    // A gate goes into the diagram at once. If Q01 was fed by I01, the gate's
                    // input 1 takes I01 and Q01's input then takes the gate's name, so the old
                    // signal still reaches the output through the new block.
                    StoreKeypadBlock(n, 0);
                    SettoItemlabel(n->m_strName, "1", present);
                    m_keypad.ClearPins();
                    m_blockScreens.SetBlock(n);
                    BuildKeypadBlockScreen(n);
                    SettoItemlabel(b->m_strName, pin, n->m_strName);
                    m_blockScreens.SetBackup(n->Clone());
                    m_lcd.SetCursor(KEYPAD_TYPE_CELL);
                    m_menus.SetEdit(EDIT_IDLE);
                } else if (n) {
                    // A function block stays outside the diagram until its mode is confirmed.
                    // Until then its first input has the old source in the editor's records alone,
                    // and the block it will feed keeps its old connection.
                    m_keypad.SetFieldSource(present);
                    if (!present.IsEmpty())
                        m_keypad.SetPinSource([](const CPin& p) { return p.m_nDir == 0 && p.m_strPinNumber == "1"; },
                                              present, 1);
                    m_blockScreens.SetBackup(n->Clone());
                    m_blockScreens.SetBlock(n);
                    BuildKeypadBlockScreen(n);
                    m_lcd.SetCursor(KEYPAD_TYPE_CELL);
                    // Together with the cursor on the type cell this state makes up and down step
                    // the mode and select confirm it.
                    m_menus.SetEdit(EDIT_KEYPAD_FIELD);
                } else {
                    // No block could be made, so the push is taken back and the path again ends
                    // where the display is.
                    m_keypad.PopPath();
                }
            } else {
                m_blockScreens.SetBackup(b->Clone());
                // An output just browsed to may not be in the diagram yet. It is stored here so
                // that SettoItemlabel finds the owner when the entry is confirmed.
                StoreKeypadBlock(b, 0);
                // The row shows its source again (not the group letters) and
                // takes the entry in the source columns.
                BuildKeypadBlockScreen(b);
                // A four-character name such as "B002" starts in column 0, while the entry covers
                // columns 1-3; its first letter would be left standing.
                m_lcd.SetCell(rowStart, LCD_GLYPH_BLANK);
                if (m_keypad.SourceGroup() == 3)
                    m_keypad.SetNumberIndex(0);
                BeginKeypadSourceEdit(b, rowStart + 1);
                m_lcd.SetCursor(rowStart + 1);
                m_menus.SetEdit(EDIT_KEYPAD_SOURCE);
            }
        }
    } else if (m_menus.Edit() == EDIT_KEYPAD_SOURCE) {
        m_keypad.SetChanged(1);
        if (m_lcd.Cursor() == KEYPAD_TYPE_CELL) {
            // A block made by a mode or type step replaces the diagram's
            // block of its name; the diagram's own block (no step made)
            // stays as it is.
            const CDiagramModel* d = Doc.PanelDiagram();
            if ((IsFunction2023(t) || NextGateType(t, 1) >= 0) && d && d->GetBlock(b->m_strName) != b) {
                StoreKeypadBlock(b, 1);
                // The records now belong to the diagram. Left here, they would go on supplying
                // sources to GetKeypadInputSource.
                m_keypad.ClearPins();
            }
        } else {
            m_lcd.SetCursor(rowStart);
            const CString pin = GetKeypadPinNumber(b, 12 * row);
            CString source = MakeSourceName(m_keypad.SourceKind(), m_keypad.Number());
            if (m_keypad.SourceGroup() == 3 && m_keypad.NumberIndex() >= 0 &&
                m_keypad.NumberIndex() < int(m_keypad.BlockNumbers().size()))
                source = m_keypad.BlockNumbers()[std::size_t(m_keypad.NumberIndex())];
            // The first input of a 1 kHz counter takes nothing but a high-speed input, so kind and
            // group are overruled and the number alone counts: 2 gives "HS-I02".
            if (t == BT_COUNTER && (b->GetMode() == 6 || b->GetMode() == 7) && pin == "1")
                source.Format("HS-I0%d", m_keypad.Number());
            // In the same way the second and third pins of a comparator take analog inputs: number
            // 3 gives "Ai03".
            if (t == BT_COMPARE && (pin == "2" || pin == "3"))
                source.Format("Ai0%d", m_keypad.Number());
            SettoItemlabel(b->m_strName, pin, source);
        }
        m_blockScreens.SetBackup(b->Clone());
        // Runs after the new source is written and before the screen is built. It adds operand
        // items the source names, takes out blocks nothing uses any more and may fill default
        // sources, which the screen should then show.
        CompleteKeypadProgram();
        m_menus.SetEdit(EDIT_IDLE);
        BuildKeypadBlockScreen(b);
    }
    m_lcd.SaveCursorGlyph();
    Window.PanelRedraw();
}

// While browsing, back leaves the editor for the main menu. During an entry it drops what is not
// confirmed, returns to the block as it was and stays in the editor.
void CFrontPanel::KeypadBackKey()
{
    m_lcd.RestoreCursorGlyph();
    if (m_menus.Edit() == EDIT_IDLE || !m_blockScreens.Block()) {
        EndKeypadProgram();
        m_menus.SetMode(LCD_MENU);
        m_menus.SetPage(MENU_LIST);
        m_menus.SetEdit(EDIT_IDLE);
        m_lcd.SetCursor(0);
        m_menus.SetScrollRow(0);
        BuildMainMenu();
        m_lcd.SetSavedGlyph(GLYPH_MENU_MARK);
        Window.PanelRedraw();
        return;
    }
    if (m_menus.Edit() == EDIT_KEYPAD_SOURCE) {
        m_menus.SetEdit(EDIT_IDLE);
        if (m_blockScreens.Backup()) {
            // Worked out before SetBlock below replaces the stepped block, after which the
            // difference could no longer be seen.
            const bool stepped = m_blockScreens.Block()->m_nType != m_blockScreens.Backup()->m_nType ||
                                 m_blockScreens.Block()->GetMode() != m_blockScreens.Backup()->GetMode();
            // The diagram's own block when it is the one backed up; else the copy.
            const CDiagramModel* d = Doc.PanelDiagram();
            CItemBase* same = d ? d->GetBlock(m_blockScreens.Backup()->m_strName) : nullptr;
            if (same && same->m_nType == m_blockScreens.Backup()->m_nType &&
                same->GetMode() == m_blockScreens.Backup()->GetMode())
                m_blockScreens.SetBlock(same);
            else
                m_blockScreens.SetBlock(KeepKeypadBlock(m_blockScreens.Backup()->Clone()));
            // The pin records of a stepped type or mode go with the step.
            if (stepped)
                BuildKeypadPins(m_blockScreens.Block());
        }
    } else if (m_menus.Edit() == EDIT_KEYPAD_FIELD) {
        // A function block whose mode was not confirmed is given up. It was not linked to the
        // block it should feed, so going back along the path is enough to undo the insertion.
        if (IsFunction2023(m_blockScreens.Block()->m_nType) && m_lcd.Cursor() == KEYPAD_TYPE_CELL &&
            !m_keypad.Path().m_List.empty()) {
            m_blockScreens.SetBlock(m_keypad.PopPath());
            BuildKeypadPins(m_blockScreens.Block());
        }
        m_menus.SetEdit(EDIT_IDLE);
    }
    // An unconfirmed source exists only on the display and in the stored kind and number, so
    // redrawing from the pin records removes it.
    BuildKeypadBlockScreen(m_blockScreens.Block());
    // On an output-type item the cursor goes to its name, from where every
    // key leads on (a cell beside the box would be a dead end).
    m_lcd.SetCursor(IsFunctionOrGateType(m_blockScreens.Block()->m_nType) ? KEYPAD_TYPE_CELL : 38);
    m_lcd.SaveCursorGlyph();
    // Opening the entry may have stored the block already. An output whose input is still empty is
    // taken out of the diagram again here, and the editor keeps the block for display.
    CompleteKeypadProgram();
    Window.PanelRedraw();
}

// ---------------------------------------------------------------- left and right

void CFrontPanel::KeypadArrowKey(int right)
{
    CItemBase* b = m_blockScreens.Block();
    if (!b)
        return;
    const int t = b->m_nType;
    const int c = m_lcd.Cursor();
    auto update = [&]() { UpdateKeypadSelection(m_lcd.CursorGlyph(), m_lcd.Cursor()); };
    // Sources of four characters start in column 0 and those of three in column 1, so a blank
    // first cell means the text begins one cell to the right.
    auto blankRight = [&](int cell) { return m_lcd.Cell(cell) == LCD_GLYPH_BLANK ? cell + 1 : cell; };
    auto enterSource = [&]() {
        m_keypad.SetSourceText(GetKeypadInputSource(b, c - c % 16));
        const int st = TypeFromItemName(m_keypad.SourceText());
        // Operands such as I01 have nothing behind them to show; walking on is possible only into
        // a source whose name starts with B.
        if (m_keypad.SourceText().Left(1) != "B")
            return;
        CItemBase* next = FindOrCreateKeypadBlock(st, m_keypad.SourceText());
        if (!next)
            return;
        // The path grows before the screen is built, so the new screen names this block as the one
        // it feeds, and the right key can return to it.
        m_keypad.PushPath(b);
        m_blockScreens.SetBlock(next);
        BuildKeypadBlockScreen(next);
        m_lcd.SetCursor(m_lcd.Cell(12) == LCD_GLYPH_BLANK ? 13 : 12);
    };
    auto leave = [&]() {
        // An empty path means the display is at the block where the walk began, and the key does
        // nothing.
        if (m_keypad.Path().m_List.empty())
            return;
        m_blockScreens.SetBlock(m_keypad.PopPath());
        BuildKeypadBlockScreen(m_blockScreens.Block());
        m_lcd.SetCursor(IsFunctionOrGateType(m_blockScreens.Block()->m_nType) ? 12 : 38);
    };
    const bool onInputField = c % 16 <= 1;

    // While a group or mode is being chosen (EDIT_KEYPAD_FIELD) neither branch applies, so left
    // and right leave the cursor where it is.
    if (m_menus.Edit() == EDIT_IDLE) {
        if (t <= BT_LINK) {
            if (!right) {
                if (c == 39 || c == 40) {
                    m_lcd.MoveCursor(-1);
                    update();
                } else if (c == 38) {
                    // To the item's first input row: row 0 for PWM, row 1 for the shift item and
                    // row 2 for the others, as their screens draw them.
                    m_lcd.SetCursor(blankRight(t == BT_PWM ? 0 : t == BT_SHIFT ? 16 : 32));
                } else {
                    enterSource();
                }
            } else {
                if (onInputField)
                    m_lcd.SetCursor(38);
                else if (c == 38 || c == 39)
                    m_lcd.MoveCursor(1);
                // On cell 38 this reads the output kind and on cell 40 the number, which walking
                // through blocks does not set. Cell 39 changes neither.
                update();
            }
        } else if (IsFunction2023(t)) {
            if (!right) {
                // From the name, or from the mode field of a block just
                // inserted, to the first input.
                if (c == 12 || c == KEYPAD_TYPE_CELL)
                    m_lcd.SetCursor(blankRight((t == BT_TIMER || t == BT_RTC) ? 16 : 0));
                else if (c == 0 || c == 1 || c == 16 || c == 17 || c == 32 || c == 33)
                    enterSource();
            } else {
                if (onInputField)
                    m_lcd.SetCursor(12);
                else leave();
            }
        } else {
            if (!right) {
                // From the name, or from the type field of a block just
                // inserted, to the first input.
                if (c == 12 || c == KEYPAD_TYPE_CELL) {
                    // Tries cells 0, 1, 16 and 17 in that order and stops at the first that is not
                    // blank. "I01" in row 1 is met at 17 and "B001" at 16; the loop ends at 17 in
                    // any case.
                    int cell = 0;
                    while (cell < 17 && m_lcd.Cell(cell) == LCD_GLYPH_BLANK)
                        cell = cell == 1 ? 16 : cell + 1;
                    m_lcd.SetCursor(cell);
                } else {
                    enterSource();
                }
            } else {
                if (onInputField)
                    m_lcd.SetCursor(12);
                else leave();
            }
        }
    } else if (m_menus.Edit() == EDIT_KEYPAD_SOURCE) {
        // The kind letter in column 1, the number's units in column 3.
        if (!right && c % 16 == 3) {
            m_lcd.SetCursor(c - 2);
            // Kind and number are read again from the display, so the next up or down starts from
            // what is shown.
            update();
        } else if (right && c % 16 == 1 && m_keypad.SourceKind() <= 5) {
            // Kinds 6 to 8 have no number to step, so the cursor stays on the letter for them.
            m_lcd.SetCursor(c + 2);
            update();
        }
    }
}

// ---------------------------------------------------------------- up and down

namespace {

// The next input row of a function or logic block while browsing; -1 none.
int NextBrowseRow(const CItemBase* b, int cell, int up)
{
    const int t = b->m_nType, m = b->GetMode();
    const int col = cell % 16, row = cell / 16;
    // On the name or the type cell up and down do not browse rows. The comparator is exempt
    // because its two stops are worked out from the cell alone.
    if (col > 1 && !(t == BT_COMPARE))
        return -1;
    // Cycles of row starts, in the up direction.
    static const int k2[] = {16, 48};
    // From row 1 up wraps to row 3, then goes to 2 and back to 1; down runs the same list
    // backwards, 1, 2, 3.
    static const int k3[] = {16, 48, 32};
    static const int k4[] = {0, 48, 32, 16};
    // Row 2 is missing because mode 7 has two inputs, in rows 0 and 1, and its Par marker in row
    // 3.
    static const int kC7[] = {0, 48, 16};
    const int* cyc = nullptr;
    int n = 0;
    // Blocks with one input in row 1 and the Par marker in row 3, so the cursor swaps between the
    // two.
    if ((t == BT_TIMER && (m == 0 || m == 4 || m == 6)) || (t == BT_RTC && m != 4) || t == BT_DR ||
        t == BT_AS || t == BT_MD || t == BT_PID || t == BT_MU) {
        cyc = k2, n = 2;
    } else if (t == BT_TIMER && m == 7) {
        // This mode has neither a second input nor a Par marker, so the cursor stays on its one
        // input.
        return col <= 1 && row == 1 ? 16 : -1;
    } else if (t == BT_TIMER || (t >= BT_AND && t <= BT_NOR)) {
        cyc = k3, n = 3;
    } else if (t == BT_COUNTER && m == 7) {
        cyc = kC7, n = 3;
    } else if ((t == BT_COUNTER && m != 8) || t == BT_MX || t == BT_AR || t == BT_BL) {
        cyc = k4, n = 4;
    } else if (t == BT_COMPARE && m != 5) {
        // The comparator's screen shows one source, in row 0, and the Par marker. From Par the key
        // goes to the input and from elsewhere to Par.
        return cell == 48 || cell == 49 ? 0 : 48;
    } else if (t == BT_RS || t == BT_XOR) {
        return col <= 1 && (row == 1 || row == 2) ? (row == 1 ? 32 : 16) : -1;
    } else {
        return -1;
    }
    // The cycles above list the up key's order: from cyc[i] up goes to cyc[i+1].
    for (int i = 0; i < n; ++i)
        if (cyc[i] == 16 * row)
            return up ? cyc[(i + 1) % n] : cyc[(i + n - 1) % n];
    // The cursor stands in a row that is not part of the block's cycle, for example row 0 of a
    // gate.
    return -1;
}

} // namespace

void CFrontPanel::KeypadStepKey(int up)
{
    if (m_menus.Hold())
        return;
    CItemBase* b = m_blockScreens.Block();
    if (!b) {
        Window.PanelRedraw();
        return;
    }
    m_lcd.RestoreCursorGlyph();
    const int t = b->m_nType;
    const int c = m_lcd.Cursor();
    const int rowStart = c - c % 16;
    bool save = true;

    auto openOutput = [&]() {
        // An output the diagram lacks is made but not stored, so stepping through numbers and
        // kinds does not fill the diagram with unused items.
        CItemBase* o = FindOrCreateKeypadBlock(OutputKindToType(m_keypad.OutputKind()),
                                               MakeOutputName(m_keypad.OutputKind(), m_keypad.Number()));
        if (!o)
            return;
        m_blockScreens.SetBlock(o);
        m_blockScreens.SetBackup(o->Clone());
        BuildKeypadBlockScreen(o);
    };
    auto groupStep = [&]() {
        // Bn is offered only when there are block names to choose from. Up then runs Co, Nr, Fn,
        // Bn and back to Co; without names it returns to Co after Fn.
        const bool bn = !m_keypad.BlockNumbers().empty();
        if (up)
            m_keypad.SetSourceGroup(m_keypad.SourceGroup() <= 1 ? m_keypad.SourceGroup() + 1
                                                                : (m_keypad.SourceGroup() == 2 && bn ? 3 : 0));
        else
            m_keypad.SetSourceGroup(
                m_keypad.SourceGroup() >= 1 && m_keypad.SourceGroup() <= 3 ? m_keypad.SourceGroup() - 1 : (bn ? 3 : 2));
        PutLcdText(c, kGroupText[m_keypad.SourceGroup()]);
        m_lcd.SetCell(c + 2, LCD_GLYPH_BLANK);
    };
    auto nextMode = [&]() {
        const int m = b->GetMode();
        switch (t) {
        case BT_TIMER: {
            const CDiagramModel* d = Doc.PanelDiagram();
            // With exactly one timer operand left free the cycle ends at mode 5 and mode 6 is left
            // out.
            const bool oneFree = d && d->m_pOperands && d->m_pOperands->m_nFree[OK_T] == 1;
            const int top = oneFree ? 5 : 6;
            return up ? (m >= top ? 0 : m + 1) : (m <= 0 ? top : m - 1);
        }
        case BT_COUNTER:
            // Counters from mode 6 on form a cycle of their own, 6 and 7, so stepping does not
            // turn such a counter into one of modes 0-5 or back.
            if (m >= 6) return m == 6 ? 7 : 6;
            return up ? (m >= 5 ? 0 : m + 1) : (m <= 0 ? 5 : m - 1);
        case BT_RTC: return up ? (m >= 2 ? 0 : m + 1) : (m <= 0 ? 2 : m - 1);
        default: return up ? (m >= 4 ? 0 : m + 1) : (m <= 0 ? 4 : m - 1);
        }
    };
    auto modeStep = [&](bool handOver) {
        const int m = nextMode();
        // Each step makes a new block and new pin records, so the connections have to be put in
        // again below.
        CItemBase* n = CreateBlockForMode(b, m);
        if (!n)
            return;
        // For a block being inserted, which the diagram does not know yet, the old source can come
        // only from the copy kept in FieldSource.
        if (handOver && !m_keypad.FieldSource().IsEmpty()) {
            CString pin = "1", src = m_keypad.FieldSource();
            // The first input of these modes takes a high-speed input. I01 and I02 become HS-I01
            // and HS-I02; another source goes to pin 2 instead.
            if (t == BT_COUNTER && (m == 6 || m == 7)) {
                if (src == "I01" || src == "I02") src = "HS-" + src;
                else pin = "2";
            }
            m_keypad.SetPinSource([&](const CPin& p) { return p.m_strPinNumber == pin; }, src, 1);
        }
        // Taken from the backup and not from the last step, because the backup keeps the pin count
        // of the block as it was. Going from a timer mode with two inputs to one with a single
        // input and on to another with two brings the second source back.
        InheritBlockConnections(n, m_blockScreens.Backup() ? m_blockScreens.Backup() : b);
        m_blockScreens.SetBlock(n);
        BuildKeypadBlockScreen(n);
    };
    auto gateTypeStep = [&]() {
        const int next = NextGateType(t, up);
        if (next < 0)
            return;
        // The empty name makes the editor invent a free one, so that no block in the diagram is
        // found by mistake. InheritBlockConnections then gives the new gate the old gate's name.
        CItemBase* n = FindOrCreateKeypadBlock(next, CString());
        if (!n)
            return;
        InheritBlockConnections(n, m_blockScreens.Backup() ? m_blockScreens.Backup() : b);
        m_blockScreens.SetBlock(n);
        BuildKeypadBlockScreen(n);
    };
    auto writeEntry = [&](const CString& text) {
        if (text.IsEmpty())
            return;
        // The three cells are cleared first, because a short text such as Hi would leave the last
        // character of the longer one before it.
        for (int i = 1; i <= 3; ++i)
            m_lcd.SetCell(rowStart + i, LCD_GLYPH_BLANK);
        for (int i = 0; i < text.GetLength() && i < 3; ++i)
            m_lcd.SetCell(rowStart + 1 + i, CharToGlyph(text[i]));
    };

    if (m_menus.Edit() == EDIT_IDLE) {
        if (t <= BT_LINK) {
            const int n = GetModelIoCount(1, m_keypad.OutputKind());
            if (c % 16 == 0 && t == BT_PWM) {
                m_lcd.SetCursor(up ? (c == 0 ? 48 : c - 16) : (c == 48 ? 0 : c + 16));
            } else if (c % 16 <= 1 && t == BT_SHIFT) {
                m_lcd.SetCursor(up ? (c == 48 ? 32 : 16) : (c == 16 ? 32 : 16));
            } else if (c == 38) {
                // Adding 7 modulo 8 is one step back, so down from kind 0 reaches 7. The number
                // starts again at 1, since the next kind may have fewer items.
                m_keypad.SetOutputKind(up ? (m_keypad.OutputKind() + 1) % 8 : (m_keypad.OutputKind() + 7) % 8);
                m_keypad.SetNumber(1);
                openOutput();
            } else if ((c == 39 || c == 40) && n > 0) {
                int k = m_keypad.Number();
                const int low = n % 16;
                if (c == 39 && up) {
                    k += 16;
                    // The sixteens digit steps within the model's count. With 24 outputs, 5 goes
                    // to 21 and the next step, 37, falls back to 5.
                    if (k > n) k %= 16;
                } else if (c == 39) {
                    k -= 16;
                    // Down from below 16 goes to the top bank. With 24 outputs, 5 becomes 21,
                    // while 12 would become 28 and is cut to 24 by the limit below.
                    if (k < 0)
                        k = m_keypad.Number() % 16 + 16 * (n / 16);
                } else if (up) {
                    if (k <= 15) k = k == low ? 1 : k + 1;
                    else k = k % 16 >= low ? k - k % 16 : k + 1;
                } else {
                    if (k <= 15) k = k == 1 ? low : k - 1;
                    else k = k % 16 == 0 ? k + 15 : k - 1;
                }
                // A number names an output: never 0 and never above the model's count.
                m_keypad.SetNumber(std::max(1, std::min(k, n)));
                openOutput();
            }
        } else {
            const int next = NextBrowseRow(b, c, up);
            if (next >= 0) {
                m_lcd.SetCursor(next);
                // A three-character source and the Par marker start in column 1, so a blank row
                // start means one step to the right.
                if (m_lcd.CursorGlyph() == LCD_GLYPH_BLANK)
                    m_lcd.MoveCursor(1);
            }
        }
    } else if (m_menus.Edit() == EDIT_KEYPAD_FIELD) {
        if (IsFunction2023(t) && c == KEYPAD_TYPE_CELL) {
            modeStep(true);
            save = false;
        } else if (c % 16 == 0 && RowIsInput(*this, b, c / 16)) {
            // The comparator's rows below the first and the fast counter's first input take fixed
            // operand kinds, so no other group is offered and the field stays at Co.
            const bool blocked = (t == BT_COMPARE && c != 0) ||
                                 (t == BT_COUNTER && (b->GetMode() == 6 || b->GetMode() == 7) && c == 0);
            if (!blocked)
                groupStep();
        }
    } else {
        if (c == KEYPAD_TYPE_CELL && IsFunction2023(t)) {
            // The block already has its connections in the diagram, so they are inherited from
            // there and no source is handed over.
            modeStep(false);
        } else if (c == KEYPAD_TYPE_CELL && t > BT_LINK) {
            gateTypeStep();
            save = false;
        } else if (c % 16 == 1) {
            if (m_keypad.SourceGroup() == 3 && !m_keypad.BlockNumbers().empty()) {
                const int count = int(m_keypad.BlockNumbers().size());
                m_keypad.SetNumberIndex((m_keypad.NumberIndex() + 1 + count) % count);
                writeEntry(m_keypad.BlockNumbers()[std::size_t(m_keypad.NumberIndex())]);
            } else {
                m_keypad.SetSourceKind(up ? (m_keypad.SourceKind() >= 8 ? 0 : m_keypad.SourceKind() + 1)
                                          : (m_keypad.SourceKind() <= 0 ? 8 : m_keypad.SourceKind() - 1));
                // Counts differ between kinds, and the starting texts of the numbered kinds read
                // 01.
                m_keypad.SetNumber(1);
                writeEntry(kSourceKindText[m_keypad.SourceKind()]);
            }
        } else if (c % 16 == 3 && m_keypad.SourceKind() <= 5) {
            const bool fastInput = t == BT_COUNTER && (b->GetMode() == 6 || b->GetMode() == 7) && c == 3;
            if (fastInput) {
                const CDiagramModel* d = Doc.PanelDiagram();
                // With fewer than two fast counters the entry swaps between high-speed inputs 1
                // and 2. Otherwise the number stays as it is.
                if (!d || d->m_nFastCounters < 2)
                    m_keypad.SetNumber(m_keypad.Number() == 1 ? 2 : 1);
            } else {
                // Up wraps from the model's count to 1 and down from 1 to the count. The lower
                // limit of 1 covers a kind of which the model has none.
                const int n = GetModelIoCount(0, m_keypad.SourceKind());
                if (up)
                    m_keypad.SetNumber(m_keypad.Number() >= n ? 1 : m_keypad.Number() + 1);
                else
                    m_keypad.SetNumber(m_keypad.Number() <= 1 ? std::max(1, n) : m_keypad.Number() - 1);
            }
            CString text;
            // The kind's first letter and two hex digits, so number 10 of kind 0 reads I0A.
            text.Format("%c%s", kSourceKindText[m_keypad.SourceKind()][0], PanelHex2(m_keypad.Number()).GetString());
            writeEntry(text);
        }
    }
    if (save)
        m_lcd.SaveCursorGlyph();
    Window.PanelRedraw();
}
