// What the program reader shares with its record decoders: the user glyph
// decoding, the names decoded pins refer to, the constant sources, and the
// two creation passes that add the plain items (inputs, analog inputs,
// constants, outputs, markers) that pins name but no record created.
#include "fbd/transfer/diagramtransfer.h"

#include "fbd/model/diagrammodel.h"
#include "link/linkview.h"
#include "link/modprotocol.h"

#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "link/linkglobals.h"
#include "fbd/model/operandtable.h"
#include "fbd/transfer/programreader.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

std::deque<CString> g_referencedNames;

const char* const kModuleDataErrorText = "module data error!";
const char* const kUnavailableText = "Some element is unavailabe to this module!";

// BYTE arithmetic matters here: a space (32) gives 32 - 48 = -16, which wraps to 240, not 0. The
// cast to BYTE before the comparison keeps a character above 127 on the "above '9'" branch even
// where char is signed.
BYTE HexNibbleValue(char ch)
{
    const int v = UpperHexDigitValue(ch);
    if (v >= 0)
        return BYTE(v);
    const BYTE c = BYTE(ch);
    return c > '9' ? 0 : BYTE(c - '0'); // below '0' the byte wraps round
}

// Copies at most 15 characters into a zero-filled buffer of 16, so the text atoi sees is
// terminated whatever the range; a longer range is cut. Bytes "0125" give 125, and a field without
// leading digits gives 0.
int DecimalField(const BYTE* r, int first, int last)
{
    char t[16] = {};
    int n = 0;
    for (int i = first; i <= last && n < 15; ++i)
        t[n++] = char(r[i]);
    return std::atoi(t);
}

// The pin keeps the name even when RememberCoilName declines to queue it: a source "T01" stays on
// the pin for the wire pass but is not looked for by the coil pass.
void TakePinSource(CPin& pin, const CString& source)
{
    pin.m_strSource = source;
    CDiagramTransfer::RememberCoilName(source);
}

// The result of TakeOperand is not consulted, so a block whose number exceeds the model is still
// added, with m_bUnavailableElement raised. AddReadItem leaves the item in m_pCurrentItem, where
// TakeBlockRecord picks it up to decode the inputs once it sees READ_CREATED.
int KeepReadBlock(CDiagramTransfer& t, CItemBase* item, int operandKind, int number, const CString& name)
{
    t.TakeOperand(operandKind, number, name, false);
    t.AddReadItem(item);
    return CDiagramTransfer::READ_CREATED;
}

// Splits HHMM by division: 1830 becomes hour 18 and minute 30. The values are not range-checked
// here.
void TakeClockTimes(CRTC& c, int on, int off)
{
    c.m_nOnHour = on / 100;
    c.m_nOnMinute = on % 100;
    c.m_nOffHour = off / 100;
    c.m_nOffMinute = off % 100;
}

// The years are stored as text without padding, so 5 becomes "5"; months and days stay numbers.
void TakeClockDates(CRTC& c, int onYear, int offYear, int onMonth, int onDay, int offMonth, int offDay)
{
    c.m_strOnYear.Format("%d", onYear);
    c.m_strOffYear.Format("%d", offYear);
    c.m_nOnMonth = onMonth;
    c.m_nOnDay = onDay;
    c.m_nOffMonth = offMonth;
    c.m_nOffDay = offDay;
}

// The table is static, so the returned pointer stays valid after the call. The match is
// case-sensitive.
const CoilKind* FindCoilKind(char letter)
{
    static const CoilKind kCoils[] = {{'Q', BT_OUTPUT, OK_Q, 2}, {'Y', BT_Y, OK_Y, 2},   {'M', BT_MARKER, OK_M, 2},
                                      {'N', BT_N, OK_N, 2},      {'H', BT_HMI, OK_H, 1}, {'L', BT_LINK, OK_L, 1},
                                      {'P', BT_PWM, OK_P, 4},    {'S', BT_SHIFT, OK_S, 2}};
    for (const CoilKind& c : kCoils)
        if (c.letter == letter)
            return &c;
    return nullptr;
}

int HexPairValue(const BYTE* p) { return HexCharToInt(char(p[0])) * 16 + HexCharToInt(char(p[1])); }

// Applying it twice does no harm: "A01" becomes "Ai01", which has four characters and comes back
// unchanged. Both the source creation pass and the wire pass rely on it to arrive at the same item
// name.
CString AnalogInputItemName(const CString& source)
{
    // "A" and two digits: not AT.. nor AQ.., which keep their own names.
    if (source.GetLength() == 3 && source[0] == 'A' && std::isdigit(static_cast<unsigned char>(source[1])) &&
        std::isdigit(static_cast<unsigned char>(source[2])))
        return "Ai" + source.Mid(1);
    return source;
}

// ---------------------------------------------------------------- glyphs

void CDiagramTransfer::DecodeUserGlyph(const char* hex, BYTE* out)
{
    // Reads 64 hex characters from hex and fills 32 bytes at out: 16 pixel rows of two bytes,
    // leftmost pixel in the top bit.
    BYTE raw[32];
    std::memset(out, 0, 32);
    for (int i = 0; i < 32; ++i)
        raw[i] = BYTE(HexNibbleValue(hex[2 * i]) * 16 + HexNibbleValue(hex[2 * i + 1]));
    // Four tiles of 8 column bytes: top-left, top-right, bottom-left,
    // bottom-right; bit m of column byte l is the pixel of tile row m.
    for (int t = 0; t < 4; ++t) {
        // Turns column bytes into row bytes. For tile t = 3, row m = 2, column l = 1: base is 16
        // and j is 1, so bit 0x40 of out[21] is set, which is pixel row 10, column 9 of the whole
        // glyph.
        const int base = t < 2 ? 0 : 16;
        const int j = t % 2;
        for (int m = 0; m < 8; ++m)
            for (int l = 0; l < 8; ++l)
                if (raw[8 * t + l] & (1 << m))
                    out[base + 2 * m + j] |= BYTE(0x80 >> l);
    }
}

// ---------------------------------------------------------------- decoded pins

void CDiagramTransfer::RememberCoilName(CString name)
{
    // Timers, counters and "A0" names are left out. Names of other kinds, inputs for instance, may
    // enter the list; CreateReferencedCoils passes over them because it acts on Q, Y, M and N
    // alone.
    if (name.IsEmpty() || name[0] == 'T' || name[0] == 'C' || name.Left(2) == "A0")
        return;
    // A linear search keeps the list unique without disturbing first-seen order, which is the
    // order the coil pass creates items in.
    for (const CString& n : g_referencedNames)
        if (n == name)
            return;
    g_referencedNames.push_back(name);
}

// The item must not be null. Its position is snapped to the 10-unit grid by integer division (157
// becomes 150), before the pins are created.
CItemBase* CDiagramTransfer::AddReadItem(CItemBase* item)
{
    item->m_nX = item->m_nX / 10 * 10;
    item->m_nY = item->m_nY / 10 * 10;
    m_pCurrentItem = item;
    Model.m_BlockList.Add(item);
    Model.CreateBlockPins(item);
    return item;
}

// Only builds the object; it enters the model when the caller hands it to AddReadItem. Null when
// NewBlockObject has nothing for the type. A pin count of 0 selects the type's default.
CItemBase* CDiagramTransfer::NewReadItem(int type, const CString& name, int x, int y, int pins)
{
    CItemBase* item = NewBlockObject(type);
    if (!item)
        return nullptr;
    item->m_nType = type;
    item->m_nPinCount = pins > 0 ? pins : DefaultPinCount(type);
    item->m_strName = name;
    item->m_nX = x;
    item->m_nY = y;
    return item;
}

// False means that nothing was taken: there is no operand table, or the number is below 1. A
// number above the model's capacity returns true with m_bUnavailableElement set, so callers go on
// to build the item.
bool CDiagramTransfer::TakeOperand(int kind, int number, const CString& name, bool storeName)
{
    COperandTable* t = Model.m_pOperands;
    if (!t || number < 1)
        return false;
    t->Use(kind, number); // a number beyond the model only lowers the free count
    if (number > t->Capacity(kind)) {
        m_bUnavailableElement = 1;
        return true;
    }
    // Operand numbers start at 1 and the name array at 0; the size check keeps a short name array
    // from being written past its end.
    if (storeName && number - 1 < t->m_Names[kind].GetSize())
        t->m_Names[kind][number - 1] = name;
    return true;
}

// ---------------------------------------------------------------- creation passes

namespace {

// The letters are compared with the whole prefix that CreateReferencedSources cuts from a name, so
// their length must match that cut: two for a name of four characters, otherwise one.
struct SourceKind {
    const char* letters;
    int kind;
    int type;
    bool decimal; // the number is the decimal value after the first two characters
    int x, y;     // the column the items of the kind start
};

// Tested in order; the first kind whose letters match and that has a free
// operand creates the item.
const SourceKind kSourceKinds[] = {
    {"Ai", OK_AI, BT_AINPUT, true, 300, 300}, {"V", OK_V, BT_V, true, 300, 300},
    {"I", OK_I, BT_INPUT, false, 100, 100},    {"X", OK_X, BT_X, false, 100, 100},
    {"Z", OK_Z, BT_Z, false, 100, 100},        {"AT", OK_AT, BT_AT, false, 100, 100},
    {"AQ", OK_AQ, BT_AQ, false, 100, 100},
};

} // namespace

// Gives every pin source that has no item yet one of its own, where a kind matches and an operand
// can be taken. The pin count is read afresh each turn, so pins appended during the pass are
// visited too.
void CDiagramTransfer::CreateReferencedSources()
{
    COperandTable* t = Model.m_pOperands;
    if (!t)
        return;
    int column = 0;
    for (int i = 0; i < Model.m_PinList.GetCount(); ++i) {
        const CString name = AnalogInputItemName(Model.m_PinList.GetAt(i).m_strSource);
        // Also prevents duplicates: once the first pin naming a source has had its item added,
        // later pins with the same name find it.
        if (name.IsEmpty() || Model.FindBlock(name) >= 0)
            continue;
        // "I01" is matched by "I", "Ai01" by "Ai" and "AT01" by "AT".
        CString letters = name.Left(1);
        if (name[0] != 'B' && name.GetLength() == 4)
            letters = name.Left(2);
        CItemBase* item = nullptr;
        for (const SourceKind& k : kSourceKinds) {
            if (letters != k.letters || t->m_nFree[k.kind] < 1)
                continue;
            const int number = k.decimal ? std::atoi(name.Mid(2).GetString()) : int(LabelToNumber(name.GetString()));
            // An analog output already in use gets no second item.
            if (k.kind == OK_AQ && t->IsUsed(OK_AQ, number))
                continue;
            if (!TakeOperand(k.kind, number, name, true))
                continue;
            item = NewReadItem(k.type, name, k.x, k.y + 50 * column, 0);
            // The number is at least 1 here because TakeOperand refused anything lower, and the
            // limit of 4 bounds the index into the settings gathered during this read.
            if (auto* aq = dynamic_cast<CAQ*>(item); aq && number <= 4)
                aq->m_nConstant = m_anReadAQSetting[number];
            break;
        }
        if (!item) {
            const CString two = name.Left(2);
            // The number starts at the fifth character; without digits there it is 0, which
            // TakeOperand refuses. Unlike the table's kinds, running out of free operands here
            // raises the unavailable flag.
            if (two == "HS") {
                const int number = std::atoi(name.Mid(4).GetString());
                if (t->m_nFree[OK_HSI] < 1)
                    m_bUnavailableElement = 1;
                else if (TakeOperand(OK_HSI, number, name, true))
                    item = NewReadItem(BT_HSINPUT, name, 100, 100 + 50 * column, 0);
            } else if (name == "High001") {
                // The two constants use no operand, so nothing is taken from the table for them.
                item = NewReadItem(BT_HIGH, name, 100, 100 + 50 * column, 1);
            } else if (name == "Low001") {
                item = NewReadItem(BT_LOW, name, 100, 100 + 50 * column, 1);
            }
        }
        if (item) {
            AddReadItem(item);
            // Counts created items across all kinds, so each one starts 50 lower than its
            // predecessor: an input created third is placed at y = 100 + 50 * 2 = 200.
            ++column;
        }
    }
}

// Runs after the records and the source pass, so that what is left in the list are names still
// lacking an item.
void CDiagramTransfer::CreateReferencedCoils()
{
    COperandTable* t = Model.m_pOperands;
    if (!t)
        return;
    // The index moves on only when a name is kept, because erasing shifts the next name into the
    // current position.
    for (std::size_t i = 0; i < g_referencedNames.size();) {
        if (Model.FindBlock(g_referencedNames[i]) >= 0)
            g_referencedNames.erase(g_referencedNames.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    static const struct {
        char letter;
        int kind;
        int type;
    } kCoils[] = {{'Q', OK_Q, BT_OUTPUT}, {'Y', OK_Y, BT_Y}, {'M', OK_M, BT_MARKER}, {'N', OK_N, BT_N}};
    for (const CString& name : g_referencedNames) {
        for (const auto& c : kCoils) {
            if (name[0] != c.letter)
                continue;
            // Only while the kind has a free operand, and only a number the
            // model has.
            if (t->m_nFree[c.kind] < 1 || !TakeOperand(c.kind, int(LabelToNumber(name.GetString())), name, false))
                break;
            // These items all start at the same point, with two pins given explicitly instead of
            // the type's default.
            AddReadItem(NewReadItem(c.type, name, 100, 200, 2));
            break;
        }
    }
}
