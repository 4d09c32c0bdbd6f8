/*
 * Reads and writes the diagram's program file. Slot tables say where a numbered field lives in a
 * block class, and file rows say in which order a layout version stores those slots; reader and
 * writer both go through them. A load gathers everything in a LoadState and hands it to the
 * caller's diagram, settings and document only once structure, catalogue and model are accepted,
 * so a refused file leaves them as they were. Saving uses the newest layout, and its field order
 * must stay in step with the reader's.
 */
#include "fbd/model/programfile.h"
#include "fbd/model/blockfactory.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <span>
#include <unordered_map>
#include <unordered_set>

// ---------------------------------------------------------------------------
// Slot tables

namespace {

// The cast is checked at run time: an object of another class gives null, which ReadSlots answers
// with a refusal and WriteBlock with a zero in the slot's place.
template <class C>
C* As(CItemBase* b)
{
    return dynamic_cast<C*>(b);
}

// Builds one table entry: slot number, kind, the member's name as text, and a function that
// returns the member's address in a given block. The address travels as void* and is cast back by
// kind, so the compiler cannot notice a mismatch.
#define VFB_SLOT(n, kind, Cls, member)                                                                            \
    BlockSlot                                                                                                     \
    {                                                                                                             \
        n, kind, #member, [](CItemBase* b) -> void* {                                                            \
            Cls* p = As<Cls>(b);                                                                                  \
            return p ? static_cast<void*>(&p->member) : nullptr;                                                  \
        }                                                                                                         \
    }
// I, F and S must match the member's real type, int, float or CString; a wrong letter would make
// the reader store one type over another.
#define VFB_I(n, Cls, member) VFB_SLOT(n, SLOT_INT, Cls, member)
#define VFB_F(n, Cls, member) VFB_SLOT(n, SLOT_FLOAT, Cls, member)
#define VFB_S(n, Cls, member) VFB_SLOT(n, SLOT_TEXT, Cls, member)

const BlockSlot kAinputSlots[] = {VFB_F(2, CAinput, m_fValue)};
const BlockSlot kHSInputSlots[] = {VFB_I(1, CHSInput, m_nValue)};
const BlockSlot kHmiSlots[] = {VFB_I(1, CHMI, m_nNoDisplay)};
// Four runs of eight, each in array order: widths from slot 1, periods from 9, width kinds from 17
// and period kinds from 25. Slot 20 is thus m_nWidthKind[3]. Slots 33 to 37 do not exist.
const BlockSlot kPwmSlots[] = {
    VFB_I(1, CPWM, m_nWidth[0]),        VFB_I(2, CPWM, m_nWidth[1]),        VFB_I(3, CPWM, m_nWidth[2]),
    VFB_I(4, CPWM, m_nWidth[3]),        VFB_I(5, CPWM, m_nWidth[4]),        VFB_I(6, CPWM, m_nWidth[5]),
    VFB_I(7, CPWM, m_nWidth[6]),        VFB_I(8, CPWM, m_nWidth[7]),        VFB_I(9, CPWM, m_nPeriod[0]),
    VFB_I(10, CPWM, m_nPeriod[1]),      VFB_I(11, CPWM, m_nPeriod[2]),      VFB_I(12, CPWM, m_nPeriod[3]),
    VFB_I(13, CPWM, m_nPeriod[4]),      VFB_I(14, CPWM, m_nPeriod[5]),      VFB_I(15, CPWM, m_nPeriod[6]),
    VFB_I(16, CPWM, m_nPeriod[7]),      VFB_I(17, CPWM, m_nWidthKind[0]),   VFB_I(18, CPWM, m_nWidthKind[1]),
    VFB_I(19, CPWM, m_nWidthKind[2]),   VFB_I(20, CPWM, m_nWidthKind[3]),   VFB_I(21, CPWM, m_nWidthKind[4]),
    VFB_I(22, CPWM, m_nWidthKind[5]),   VFB_I(23, CPWM, m_nWidthKind[6]),   VFB_I(24, CPWM, m_nWidthKind[7]),
    VFB_I(25, CPWM, m_nPeriodKind[0]),  VFB_I(26, CPWM, m_nPeriodKind[1]),  VFB_I(27, CPWM, m_nPeriodKind[2]),
    VFB_I(28, CPWM, m_nPeriodKind[3]),  VFB_I(29, CPWM, m_nPeriodKind[4]),  VFB_I(30, CPWM, m_nPeriodKind[5]),
    VFB_I(31, CPWM, m_nPeriodKind[6]),  VFB_I(32, CPWM, m_nPeriodKind[7]),  VFB_I(38, CPWM, m_nMode),
    VFB_I(39, CPWM, m_nOption),         VFB_I(40, CPWM, m_nReserved),
};
const BlockSlot kShiftSlots[] = {VFB_I(1, CShift, m_nTarget), VFB_I(2, CShift, m_nCount), VFB_I(5, CShift, m_nStart)};
const BlockSlot kLinkSlots[] = {
    VFB_I(1, CLink, m_nStartMode), VFB_I(2, CLink, m_nKind), VFB_I(3, CLink, m_nFirst),
    VFB_I(4, CLink, m_nMemStart),  VFB_I(5, CLink, m_nBits), VFB_I(6, CLink, m_nSpare),
};
const BlockSlot kTimerSlots[] = {
    VFB_I(1, CTimer, m_nMode),      VFB_I(2, CTimer, m_nTimeBase1), VFB_I(3, CTimer, m_nTimeBase2),
    VFB_F(12, CTimer, m_fPreset1),  VFB_F(13, CTimer, m_fPreset2),  VFB_I(15, CTimer, m_nNumber1),
    VFB_I(16, CTimer, m_nNumber2),
};
const BlockSlot kCounterSlots[] = {
    VFB_I(2, CCounter, m_nPreset), VFB_I(3, CCounter, m_nMode),  VFB_F(5, CCounter, m_fFixedTime),
    VFB_I(7, CCounter, m_nLower),  VFB_I(9, CCounter, m_nUpper), VFB_I(14, CCounter, m_nNumber),
};
// Slots 5 and 6 are the only text slots in these tables, so a clock record is the one slot record
// whose length varies.
const BlockSlot kRtcSlots[] = {
    VFB_I(1, CRTC, m_nMode),     VFB_I(2, CRTC, m_nOnWeekday), VFB_I(3, CRTC, m_nOffWeekday),
    VFB_S(5, CRTC, m_strOffYear), VFB_S(6, CRTC, m_strOnYear), VFB_I(7, CRTC, m_nOffDay),
    VFB_I(8, CRTC, m_nOffHour),  VFB_I(9, CRTC, m_nOffMinute),  VFB_I(10, CRTC, m_nOffMonth),
    VFB_I(11, CRTC, m_nOnDay),   VFB_I(12, CRTC, m_nOnHour),    VFB_I(13, CRTC, m_nOnMinute),
    VFB_I(15, CRTC, m_nOnMonth), VFB_I(29, CRTC, m_nNumber),
};
const BlockSlot kCompareSlots[] = {
    VFB_I(1, CAnalogCompare, m_nMode),     VFB_F(4, CAnalogCompare, m_fRefValue),
    VFB_F(5, CAnalogCompare, m_fAxConst),  VFB_F(6, CAnalogCompare, m_fAyConst),
    VFB_I(7, CAnalogCompare, m_nAuxParam), VFB_I(11, CAnalogCompare, m_nNumber),
};
const BlockSlot kVSlots[] = {VFB_F(2, CV, m_fValue)};
const BlockSlot kSplitSlots[] = {VFB_I(1, CSplitBlock, m_nHalf)};
const BlockSlot kATSlots[] = {VFB_I(1, CAT, m_nValue)};
const BlockSlot kAQSlots[] = {VFB_I(2, CAQ, m_nConstant)};
// Slot 0 is a real slot here, so a slot number of zero must not be taken to mean "no slot".
const BlockSlot kDRSlots[] = {
    VFB_F(0, CDR, m_fCurValue), VFB_I(1, CDR, m_nPreset), VFB_I(2, CDR, m_nCurValue), VFB_I(4, CDR, m_nNumber),
};
const BlockSlot kASSlots[] = {
    VFB_I(1, CAS, m_nValue1), VFB_I(2, CAS, m_nValue2), VFB_I(3, CAS, m_nValue3),
    VFB_I(4, CAS, m_nCurrent), VFB_I(6, CAS, m_nNumber),
};
const BlockSlot kMDSlots[] = {
    VFB_I(1, CMD, m_nValue1), VFB_I(2, CMD, m_nValue2), VFB_I(3, CMD, m_nValue3),
    VFB_I(4, CMD, m_nCurValue), VFB_I(6, CMD, m_nNumber),
};
const BlockSlot kPIDSlots[] = {
    VFB_I(1, CPID, m_nNumber), VFB_I(2, CPID, m_nSV), VFB_I(3, CPID, m_nPV),   VFB_I(4, CPID, m_nTs),
    VFB_I(5, CPID, m_nKp),     VFB_I(6, CPID, m_nTi), VFB_I(7, CPID, m_nTd),   VFB_I(8, CPID, m_nMode),
    VFB_I(10, CPID, m_nCurrent),
};
const BlockSlot kMXSlots[] = {
    VFB_I(1, CMX, m_nNumber), VFB_I(2, CMX, m_nReserved), VFB_I(3, CMX, m_nCurValue), VFB_I(4, CMX, m_nValue1),
    VFB_I(5, CMX, m_nValue2), VFB_I(6, CMX, m_nValue3),   VFB_I(7, CMX, m_nValue4),   VFB_I(8, CMX, m_nMode),
};
const BlockSlot kARSlots[] = {
    VFB_I(1, CAR, m_nMode),      VFB_I(2, CAR, m_nNumber),     VFB_I(3, CAR, m_nCurrent), VFB_I(4, CAR, m_nLevel1),
    VFB_I(5, CAR, m_nLevel2),    VFB_I(6, CAR, m_nMaxLevel),   VFB_I(7, CAR, m_nStartLevel), VFB_I(8, CAR, m_nRate),
    VFB_F(9, CAR, m_fGain),      VFB_I(10, CAR, m_nOffset),    VFB_I(11, CAR, m_nChoice),
};
const BlockSlot kMUSlots[] = {
    VFB_I(1, CMU, m_nNumber),     VFB_I(2, CMU, m_nSlaveId), VFB_I(3, CMU, m_nMode),
    VFB_I(4, CMU, m_nAddressReg), VFB_I(5, CMU, m_nAddress), VFB_I(6, CMU, m_nDataReg),
};
const BlockSlot kBLSlots[] = {VFB_I(1, CBL, m_nTable)};

struct SlotTableRow {
    int type;
    std::span<const BlockSlot> slots;
};
// Searched by type code, so the order of the rows is free. The types listed here must be the same
// ones that HasNoFields excludes.
const SlotTableRow kSlotTables[] = {
    {BT_AINPUT, kAinputSlots}, {BT_HSINPUT, kHSInputSlots}, {BT_HMI, kHmiSlots},   {BT_PWM, kPwmSlots},
    {BT_SHIFT, kShiftSlots},   {BT_LINK, kLinkSlots},       {BT_TIMER, kTimerSlots}, {BT_COUNTER, kCounterSlots},
    {BT_RTC, kRtcSlots},       {BT_COMPARE, kCompareSlots}, {BT_V, kVSlots},       {BT_SPLIT, kSplitSlots},
    {BT_AT, kATSlots},         {BT_AQ, kAQSlots},           {BT_DR, kDRSlots},     {BT_AS, kASSlots},
    {BT_MD, kMDSlots},         {BT_PID, kPIDSlots},         {BT_MX, kMXSlots},     {BT_AR, kARSlots},
    {BT_MU, kMUSlots},         {BT_BL, kBLSlots},
};

// ---- File rows: the slots of a block record in file order.

const int kRowAinput[] = {2};
const int kRowHSInput[] = {1};
const int kRowHmi[] = {1};
// A row lists slot numbers in the order their values stand in the file. Each number must exist in
// the type's slot table, otherwise every load of such a block is refused. Changing an order here
// changes the file layout for reading and writing alike.
const int kRowPwm[] = {38, 39, 40, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32,
                       1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16};
// The shorter record holds just the eight widths and the eight periods; mode, option and kinds
// keep what the new block started with.
const int kRowPwmShort[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const int kRowShift[] = {1, 2, 5};
const int kRowShiftLegacy[] = {1, 2};
const int kRowLink[] = {1, 2, 3, 6, 5, 4};
const int kRowTimer[] = {1, 2, 3, 12, 13, 15, 16};
const int kRowCounter[] = {3, 2, 9, 7, 5, 14};
const int kRowRtc[] = {1, 2, 3, 9, 8, 13, 12, 7, 10, 5, 11, 15, 6, 29};
const int kRowCompare[] = {1, 4, 7, 11, 5, 6};
const int kRowCompareShort[] = {1, 4, 7, 11};
const int kRowV[] = {2};
const int kRowSplit[] = {1};
const int kRowAT[] = {1};
const int kRowAQ[] = {2};
const int kRowDR[] = {0, 2, 4, 1};
const int kRowDRLegacy[] = {1};
const int kRowAS[] = {6, 1, 2, 3, 4};
const int kRowMD[] = {4, 6, 1, 2, 3};
const int kRowASMDLegacy[] = {1, 2, 3};
const int kRowPID[] = {2, 4, 5, 8, 1, 6, 7, 10, 3};
const int kRowPIDLegacy[] = {2, 3, 4, 5, 6, 7, 8};
const int kRowMX[] = {2, 3, 1, 8, 4, 5, 6, 7};
const int kRowMXLegacy[] = {4, 5, 6, 7};
// Slot 1 has to stay in front: for versions up to 3.5 FileSlotOrder uses this same row without its
// first entry.
const int kRowAR[] = {1, 9, 2, 3, 4, 5, 6, 10, 11, 8, 7};
const int kRowARLegacy[] = {4, 5, 6, 7, 8, 9, 10};
const int kRowMU[] = {1, 3, 2, 4, 5, 6};
const int kRowBL[] = {1};

// Codes whose record is the common part alone.
bool HasNoFields(int type)
{
    // A new type with fields needs three entries: a row in kSlotTables, an exclusion here and a
    // case in FileSlotOrder. Without the case it would pass as a type with no fields or be
    // refused, depending on this list.
    return IsBlockType(type) && type != BT_AINPUT && type != BT_HSINPUT && type != BT_HMI && type != BT_PWM &&
           type != BT_SHIFT && type != BT_LINK && type != BT_TIMER && type != BT_COUNTER && type != BT_RTC &&
           type != BT_COMPARE && type != BT_V && type != BT_SPLIT && type != BT_AT && type != BT_AQ &&
           type != BT_DR && type != BT_AS && type != BT_MD && type != BT_PID && type != BT_MX && type != BT_AR &&
           type != BT_MU && type != BT_BL;
}

// N is taken from the array itself, so the copied length cannot drift from the row.
template <std::size_t N>
void Assign(std::vector<int>& out, const int (&row)[N])
{
    out.assign(row, row + N);
}

} // namespace

// The result points into static tables and needs no release. A type without fields gives null and
// a count of 0; count itself may be null.
const BlockSlot* BlockSlotTable(int type, int* count)
{
    for (const SlotTableRow& r : kSlotTables) {
        if (r.type == type) {
            if (count) *count = int(r.slots.size());
            return r.slots.data();
        }
    }
    if (count) *count = 0;
    return nullptr;
}

const BlockSlot* FindBlockSlot(int type, int slot)
{
    int n = 0;
    const BlockSlot* t = BlockSlotTable(type, &n);
    // For a type without a table n is 0, so the null pointer is not touched.
    for (int i = 0; i < n; ++i)
        if (t[i].Slot == slot) return &t[i];
    return nullptr;
}

namespace {
// Gives an address only when three things agree: the type has the slot, the slot is of the wanted
// kind, and the object really is of the slot's class. SlotInt on slot 12 of a timer gives null, as
// that slot is a float, so callers have to test the pointer.
void* SlotRef(CItemBase* block, int slot, BlockSlotKind kind)
{
    if (!block) return nullptr;
    const BlockSlot* s = FindBlockSlot(block->m_nType, slot);
    return s && s->Kind == kind ? s->Ref(block) : nullptr;
}
} // namespace

int* SlotInt(CItemBase* block, int slot)
{
    return static_cast<int*>(SlotRef(block, slot, SLOT_INT));
}

float* SlotFloat(CItemBase* block, int slot)
{
    return static_cast<float*>(SlotRef(block, slot, SLOT_FLOAT));
}

CString* SlotText(CItemBase* block, int slot)
{
    return static_cast<CString*>(SlotRef(block, slot, SLOT_TEXT));
}

// ---------------------------------------------------------------------------
// Versions

namespace {
// The power of ten of a decimal number's first significant digit: 2 for
// "123.4", -3 for "0.00123", 998 for "1e999" (0 for a number without one).
long DecimalExponent(const char* p, const char* end)
{
    long lead = 0;         // digits before the point, from the first nonzero one
    long zeros = 0;        // zeros after the point before the first nonzero digit
    bool seen = false;     // a nonzero digit was met
    bool fraction = false;
    for (; p < end; ++p) {
        const char c = *p;
        if (c == '.') {
            fraction = true;
        } else if (c >= '0' && c <= '9') {
            if (c != '0') seen = true;
            if (!fraction && seen) ++lead;
            else if (fraction && !seen) ++zeros;
        } else {
            break;
        }
    }
    if (!seen) return 0;
    long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool minus = false;
        if (p < end && (*p == '+' || *p == '-')) minus = *p++ == '-';
        // The cap keeps absurdly long exponents from overflowing: 100000000 * 10 + 9 still fits in
        // 32 bits.
        for (; p < end && *p >= '0' && *p <= '9'; ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 100000000L);
        if (minus) exponent = -exponent;
    }
    // For "123.4" lead is 3, giving 2. For "0.05e3" lead is 0 and one zero was counted, giving -2
    // + 3 = 1, which is right for 50.
    return (lead > 0 ? lead - 1 : -(zeros + 1)) + exponent;
}
} // namespace

// Takes the version from the text after the first colon, so a header ending in ": 3.2" gives 3.2.
// A header without a colon returns the version object as it is constructed.
VfbVersion VfbVersion::OfHeader(const CString& header)
{
    VfbVersion v;
    const int colon = header.Find(':');
    if (colon < 0) return v;
    // atof's reading, independent of the user's locale: leading blanks, a
    // sign, then the longest number; anything else gives 0. A number too
    // large for a double is infinity (the newest layout), one too small 0.
    const char* p = header.GetString() + colon + 1;
    const char* end = header.GetString() + header.GetLength();
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
    // The sign is taken by hand because from_chars does not accept a leading plus.
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    double d = 0;
    auto r = std::from_chars(p, end, d, std::chars_format::general);
    // from_chars leaves d unchanged when the number is out of range and does not say in which
    // direction, so the exponent of the text decides between infinity and zero.
    if (r.ec == std::errc::result_out_of_range) d = DecimalExponent(p, r.ptr) > 0 ? HUGE_VAL : 0.0;
    else if (r.ec != std::errc()) d = 0;
    v.Value = negative ? -d : d;
    return v;
}

// The thresholds are single-precision constants; some tests compare the
// parsed double with them, others the version rounded to single precision.
BOOL VfbVersion::Above15() const { return Value > double(1.5f); }
// 2.5 is exact in single precision, so a 2.5 file is not above it. This test separates the old
// layouts, called legacy throughout the reader, from the later ones.
BOOL VfbVersion::Above25() const { return float(Value) > 2.5f; }
BOOL VfbVersion::Above30() const { return Value > double(3.0f); }
// 3.1f lies slightly below 3.1 (about 3.0999999), so a header that says 3.1 already passes this
// test.
BOOL VfbVersion::Above31() const { return Value > double(3.1f); }
// 3.2f lies slightly above 3.2 (about 3.20000005), so a header that says 3.2 does not pass.
// Compare Above31, where the rounding falls the other way.
BOOL VfbVersion::Above32() const { return Value > double(3.2f); }
// The cast decides the result for 3.3 itself: as a double it is greater than 3.3f (about
// 3.29999995) and would pass, while after rounding both sides are equal and it does not.
BOOL VfbVersion::Above33() const { return float(Value) > 3.3f; }
BOOL VfbVersion::Above35() const { return float(Value) > 3.5f; }

// Fills slots with the fields that follow the common part of a block record. FALSE means that this
// version has no record of the type, and the reader refuses the file; TRUE with an empty list is a
// valid record that consists of the common part alone.
BOOL FileSlotOrder(int type, const VfbVersion& version, std::vector<int>& slots)
{
    slots.clear();
    const bool legacy = !version.Above25();
    if (!IsBlockType(type)) return FALSE;
    if (legacy && (type == BT_MU || type == BT_BL)) return FALSE;
    switch (type) {
    case BT_AINPUT: Assign(slots, kRowAinput); break;
    case BT_HSINPUT: Assign(slots, kRowHSInput); break;
    case BT_HMI: Assign(slots, kRowHmi); break;
    case BT_PWM:
        // Files up to 3.0 get the short row. Because of how Above31 rounds, a file marked 3.1
        // already gets the long one.
        if (legacy || !version.Above31()) Assign(slots, kRowPwmShort);
        else Assign(slots, kRowPwm);
        break;
    case BT_SHIFT:
        if (legacy) Assign(slots, kRowShiftLegacy);
        else Assign(slots, kRowShift);
        break;
    case BT_LINK: Assign(slots, kRowLink); break;
    case BT_TIMER: Assign(slots, kRowTimer); break;
    case BT_COUNTER: Assign(slots, kRowCounter); break;
    case BT_RTC: Assign(slots, kRowRtc); break;
    case BT_COMPARE:
        // The two constants in slots 5 and 6 are stored only above 3.0.
        if (legacy || !version.Above30()) Assign(slots, kRowCompareShort);
        else Assign(slots, kRowCompare);
        break;
    case BT_V: Assign(slots, kRowV); break;
    case BT_SPLIT: Assign(slots, kRowSplit); break;
    case BT_AT:
        // The old layout does know this type but stores no field for it, so the list stays empty
        // and the result is still TRUE.
        if (!legacy) Assign(slots, kRowAT);
        break;
    case BT_AQ:
        if (!legacy) Assign(slots, kRowAQ);
        break;
    case BT_DR:
        if (legacy) Assign(slots, kRowDRLegacy);
        else Assign(slots, kRowDR);
        break;
    case BT_AS:
        if (legacy) Assign(slots, kRowASMDLegacy);
        else Assign(slots, kRowAS);
        break;
    case BT_MD:
        if (legacy) Assign(slots, kRowASMDLegacy);
        else Assign(slots, kRowMD);
        break;
    case BT_PID:
        if (legacy) Assign(slots, kRowPIDLegacy);
        else Assign(slots, kRowPID);
        break;
    case BT_MX:
        if (legacy) Assign(slots, kRowMXLegacy);
        else Assign(slots, kRowMX);
        break;
    case BT_AR:
        // Three layouts: the old row up to 2.5, the new row without the mode in front up to 3.5,
        // and the whole row after that.
        if (legacy) Assign(slots, kRowARLegacy);
        else if (!version.Above35()) slots.assign(std::begin(kRowAR) + 1, std::end(kRowAR));
        else Assign(slots, kRowAR);
        break;
    case BT_MU: Assign(slots, kRowMU); break;
    case BT_BL: Assign(slots, kRowBL); break;
    default:
        // Types without a case of their own end here and are accepted only as records without
        // fields.
        if (!HasNoFields(type)) return FALSE;
        break;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Conversions

CString WidenBlockLabel(const CString& text)
{
    // "B12" becomes "B012". A two-character label such as "B1", and text that does not begin with
    // B, stays as it is.
    if (text.GetLength() >= 3 && text[0] == 'B') return "B0" + text.Mid(1);
    return text;
}

namespace {
constexpr int kBlankGlyph = CHMI::BLANK_GLYPH; // ' '
constexpr int kZeroGlyph = 295;                // '0'
constexpr int kHashGlyph = 282;                // '#'
constexpr BYTE kHmiValueA = 0xF0;
constexpr BYTE kHmiValueB = 0xF1;
constexpr BYTE kHmiOperand = 0xF2;
} // namespace

// Spreads a 12-cell row over 16 cells and makes room for two-digit operand numbers. Text and glyph
// of a cell are moved together, since the two arrays describe the same cells.
void WidenLegacyHmiRow(const char oldText[12], const int oldGlyph[12], char text[16], int glyph[16])
{
    for (int i = 0; i < 16; ++i) {
        text[i] = ' ';
        glyph[i] = kBlankGlyph;
    }
    auto set = [&](int i, char c, int g) {
        text[i] = c;
        glyph[i] = g;
    };
    auto copy = [&](int to, int from) { set(to, text[from], glyph[from]); };
    const BYTE first = BYTE(oldText[0]);
    if (first == kHmiValueA || first == kHmiValueB) {
        set(0, oldText[0], oldGlyph[0]);
        set(1, oldText[1], oldGlyph[1]);
        set(2, '0', kZeroGlyph);
        // The inserted zero takes cell 2, so old cells 2 to 11 land in 3 to 12 and cells 13 to 15
        // stay blank.
        for (int i = 2; i < 12; ++i) set(i + 1, oldText[i], oldGlyph[i]);
        return;
    }
    for (int i = 0; i < 12; ++i) set(i, oldText[i], oldGlyph[i]);
    // An operand reference (0xF2, kind letter, digit) gets two-digit numbers.
    for (int k = 0; k + 1 < 12; ++k) {
        if (BYTE(oldText[k]) != kHmiOperand) continue;
        const char letter = oldText[k + 1];
        if (letter == 'T' || letter == 'C') {
            // Nothing is shifted for T and C: the digit moves one cell right over whatever stood
            // there. F2 T 1 becomes F2 T 0 1.
            copy(k + 3, k + 2);
            set(k + 2, '0', kZeroGlyph);
        } else if (letter == 'A') {
            // From the right end, so that each cell is read before it is overwritten. Then F2 A 1
            // x y becomes F2 A 0 1 # y: the '#' takes the place of the cell after the digit.
            for (int j = 14; j >= k + 3; --j) copy(j + 1, j);
            copy(k + 3, k + 2);
            set(k + 2, '0', kZeroGlyph);
            set(k + 4, '#', kHashGlyph);
        } else if (letter == 'I' || letter == 'M' || letter == 'X' || letter == 'Z') {
            // Here the whole rest of the row makes room, beginning with the digit itself: F2 I 3 x
            // becomes F2 I 0 3 x. The last cell drops out.
            for (int j = 14; j >= k + 2; --j) copy(j + 1, j);
            copy(k + 3, k + 2);
            set(k + 2, '0', kZeroGlyph);
        }
    }
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// A refusal with its reason; thrown inside the reader, caught at its entry.
struct BadFile {
    const char* reason;
};

// Limits that no diagram of any model reaches; a count above them is damage.
constexpr int kMaxLabels = 4096;
constexpr int kMaxBlocks = 4096;
constexpr int kMaxPins = 65536;
constexpr int kMaxWires = 32768;
constexpr int kMaxNameLength = 64;
constexpr int kMaxHeaderLength = 256;
// 65533 is the greatest length the 16-bit form can state, as 0xFFFE and 0xFFFF have meanings of
// their own in Text.
constexpr int kMaxTextLength = 65533;
constexpr int kMaxPinsPerBlock = 16;
constexpr int kMaxPages = 8;
constexpr int kMaxStationId = 99;

// Reads typed values straight from the archive. Data that runs out ends in the archive's
// CException and a bad length or count in BadFile, so the functions using it go on without testing
// each value.
class Reader {
public:
    explicit Reader(CArchive& ar) : m_ar(ar) {}

    int Int()
    {
        int v;
        m_ar >> v;
        return v;
    }
    float Float()
    {
        float v;
        m_ar >> v;
        return v;
    }
    BYTE Byte()
    {
        BYTE v;
        m_ar >> v;
        return v;
    }
    POINT Point()
    {
        // Separate statements fix the order, x before y; two reads in one expression could be
        // evaluated either way round.
        POINT p;
        p.x = Int();
        p.y = Int();
        return p;
    }
    void Bytes(void* buf, UINT n) { m_ar.ReadExact(buf, n); }
    ULONGLONG Remaining() const { return m_ar.GetRemaining(); }

    // An archive string of at most maxLength narrow characters.
    CString Text(int maxLength)
    {
        // Lengths up to 254 take one byte. 0xFF announces a 16-bit length, and 0xFFFF in that
        // place a 32-bit one. A text of 300 characters therefore begins FF 2C 01.
        ULONGLONG len = Byte();
        if (len == 0xFF) {
            WORD w;
            m_ar >> w;
            // This mark introduces text in wide characters, which the narrow buffer below could
            // not hold correctly.
            if (w == 0xFFFE) throw BadFile{"wide text"};
            if (w == 0xFFFF) {
                UINT d;
                m_ar >> d;
                len = d;
            } else {
                len = w;
            }
        }
        // Both tests come before the buffer is made, so a damaged length cannot ask for gigabytes.
        if (len > ULONGLONG(maxLength)) throw BadFile{"text too long"};
        if (len > Remaining()) throw BadFile{"file ends inside a text"};
        std::string bytes(std::size_t(len), '\0');
        if (len) Bytes(bytes.data(), UINT(len));
        return CString(std::move(bytes));
    }

    // A record count: not negative, at most `max`, and no more records than
    // the rest of the file can hold at `minBytes` each.
    int Count(int max, int minBytes)
    {
        const int n = Int();
        if (n < 0 || n > max) throw BadFile{"count out of range"};
        // Multiplied in 64 bits, where the product cannot wrap. A count of 1000 labels at 41 bytes
        // needs 41000 bytes still to come; with fewer the file is refused before a single record
        // is read.
        if (ULONGLONG(n) * ULONGLONG(minBytes) > Remaining()) throw BadFile{"count exceeds the file"};
        return n;
    }

private:
    CArchive& m_ar;
};

// Everything a load produces, kept apart until the file has been accepted.
struct LoadState {
    CDiagramFileSettings settings;
    CDiagramModel model; // the diagram read; owns its blocks until handed over
    int pagesDown = 1;
    int pagesAcross = 1;
    CString header;
    int storedModelIndex = 0;
    int stationId = 0;
    int family = 0;
    int familyValue = 0; // as the file holds it; `family` is the one it names
    VfbVersion version;
    // Set when the whole header equals the context's old header. Such files hold an extra text in
    // each block record and an extra int in each pin record.
    bool oldVariant = false;
};

// Reads the last two characters as hexadecimal: "Ai0A" gives 10. A shorter name or another
// character there gives -1, which callers must exclude before using the result as an index.
int LastHexNumber(const CString& name)
{
    if (name.GetLength() < 2) return -1;
    int n = 0;
    for (int i = name.GetLength() - 2; i < name.GetLength(); ++i) {
        const char c = name[i];
        const int d = HexDigitValue(c);
        if (d < 0) return -1;
        n = n * 16 + d;
    }
    return n;
}

// Four analog channels from `first` on: gain, offset magnitude, offset sign
// (1 plus, 0 minus).
void ReadChannels(Reader& r, CAnalogChannels& a, int first)
{
    for (int ch = first; ch < first + 4; ++ch) {
        const int gain = r.Int();
        const int stored = r.Int();
        const int sign = r.Int();
        // The magnitude of INT_MIN does not fit in an int and std::abs would be undefined for it,
        // so the greatest int stands in.
        const int magnitude = stored == INT_MIN ? INT_MAX : std::abs(stored);
        a.SetGain(ch, gain);
        // Files keep the sign 0 for an offset nobody set: a zero offset
        // reads "+0" whatever its stored sign.
        a.SetOffset(ch, magnitude, sign != 0 || magnitude == 0);
    }
}

void ReadLabels(Reader& r, LoadState& st)
{
    // The smallest label takes 41 bytes: position 8, empty text 1, rectangle 16, two reserved
    // values 8, page 4 and zoom 4.
    const int n = r.Count(kMaxLabels, 41);
    for (int i = 0; i < n; ++i) {
        CTextLabel label;
        POINT p = r.Point();
        label.m_nX = p.x;
        label.m_nY = p.y;
        label.m_strText = r.Text(kMaxTextLength);
        label.m_rcDrawn.left = r.Int();
        label.m_rcDrawn.top = r.Int();
        label.m_rcDrawn.right = r.Int();
        label.m_rcDrawn.bottom = r.Int();
        // The second reserved value comes before the first in the file; the writer keeps the same
        // order.
        label.m_nReserved2 = r.Int();
        label.m_nReserved1 = r.Int();
        label.m_nPage = r.Int();
        label.m_fDrawnZoom = r.Float();
        st.model.m_LabelList.Add(label);
    }
}

void ReadSlots(Reader& r, CItemBase* block, const std::vector<int>& slots)
{
    for (int slot : slots) {
        const BlockSlot* s = FindBlockSlot(block->m_nType, slot);
        void* ref = s ? s->Ref(block) : nullptr;
        // Skipping the slot is not possible: its bytes would be read as the next field and
        // everything after it would be out of step.
        if (!ref) throw BadFile{"block class without the slot"};
        switch (s->Kind) {
        case SLOT_INT: *static_cast<int*>(ref) = r.Int(); break;
        case SLOT_FLOAT: *static_cast<float*>(ref) = r.Float(); break;
        case SLOT_TEXT: *static_cast<CString*>(ref) = r.Text(kMaxNameLength); break;
        }
    }
}

// Each cell is five bytes, a character and an int glyph. Newer files store the 16-cell rows
// directly, and with only 48 cells the file fills three rows while the rest keep what the new
// block holds. Old files store four rows of 12, which are widened one by one.
void ReadHmiCells(Reader& r, CHMI* hmi, bool legacy, int cells)
{
    if (!legacy) {
        for (int i = 0; i < cells; ++i) {
            hmi->m_achText[i] = char(r.Byte());
            hmi->m_anGlyph[i] = r.Int();
        }
        return;
    }
    for (int i = 0; i < CHMI::CELLS; ++i) {
        hmi->m_achText[i] = ' ';
        hmi->m_anGlyph[i] = CHMI::BLANK_GLYPH;
    }
    for (int row = 0; row < 4; ++row) {
        char oldText[12];
        int oldGlyph[12];
        for (int i = 0; i < 12; ++i) {
            oldText[i] = char(r.Byte());
            oldGlyph[i] = r.Int();
        }
        // Each widened row begins at a multiple of 16, so the third one fills cells 32 to 47.
        WidenLegacyHmiRow(oldText, oldGlyph, hmi->m_achText + row * 16, hmi->m_anGlyph + row * 16);
    }
}

// A text-display row that begins with a timer reference keeps its sixth cell blank.
void FixHmiRows(CHMI* hmi)
{
    for (int row = 0; row < 4; ++row) {
        const int c = row * 16;
        // For the second row the cells tested are 16 and 17 and the one blanked is 21. A timer
        // reference further along the row does not count.
        if (BYTE(hmi->m_achText[c]) == kHmiOperand && hmi->m_achText[c + 1] == 'T') {
            hmi->m_achText[c + 5] = ' ';
            hmi->m_anGlyph[c + 5] = kBlankGlyph;
        }
    }
}

void ReadBlocks(Reader& r, LoadState& st)
{
    const bool legacy = !st.version.Above25();
    // The smallest block record: the common part with a one-character name, an
    // empty label (and, in the early variant, an empty value text).
    const int n = r.Count(kMaxBlocks, 27 + (st.oldVariant ? 1 : 0));
    std::vector<int> slots;
    for (int i = 0; i < n; ++i) {
        const int page = r.Int();
        const int type = r.Int();
        const int pinCount = r.Int();
        const float zoom = r.Float();
        const POINT pos = r.Point();
        CString name = r.Text(kMaxNameLength);
        CString label = r.Text(kMaxTextLength);
        CString value;
        if (st.oldVariant) value = r.Text(kMaxTextLength);
        if (pinCount < 0 || pinCount > kMaxPinsPerBlock) throw BadFile{"pin count out of range"};
        if (name.IsEmpty()) throw BadFile{"block without a name"};
        // Settles the record's layout before the block is made. From here on the type is known to
        // exist in this version, and slots says what to read next.
        if (!FileSlotOrder(type, st.version, slots)) throw BadFile{"unknown block type"};
        CItemBase* block = NewBlockOfClass(type);
        if (!block) throw BadFile{"unknown block type"};
        st.model.m_BlockList.Add(block); // owned from here, freed with the state on failure
        // The slots are looked up by block->m_nType, so NewBlockOfClass must have set it already;
        // the common fields are filled in only further down.
        ReadSlots(r, block, slots);
        if (type == BT_HMI) {
            CHMI* hmi = static_cast<CHMI*>(block);
            ReadHmiCells(r, hmi, legacy, st.version.Above32() ? CHMI::CELLS : 48);
            // Any value above 1 is read as 0.
            if (hmi->m_nNoDisplay > 1) hmi->m_nNoDisplay = 0;
            FixHmiRows(hmi);
        }
        block->m_nPage = page;
        block->m_nType = type;
        block->m_fScale = zoom;
        block->m_nPinCount = pinCount;
        block->m_nX = pos.x;
        block->m_nY = pos.y;
        block->SetName(name);
        block->SetLabel(label);
        // The value is an empty text except in the early variant, the only one whose records carry
        // it.
        block->SetValueText(value);
    }
}

void ReadWires(Reader& r, LoadState& st)
{
    const bool legacy = !st.version.Above25();
    const int points = legacy ? 2 : 4;
    // Two empty names and two pin ids make 10 bytes, each route point adds 8: at least 26 bytes
    // per wire in old files and 42 in newer ones.
    const int n = r.Count(kMaxWires, 10 + 8 * points);
    for (int i = 0; i < n; ++i) {
        CWire wire;
        wire.Reset();
        wire.m_strTarget = r.Text(kMaxNameLength);
        wire.m_nTargetPin = r.Int();
        wire.m_strSource = r.Text(kMaxNameLength);
        wire.m_nSourcePin = r.Int();
        for (int k = 0; k < points; ++k) wire.m_Bends.push_back(r.Point());
        st.model.m_WireList.Add(wire);
    }
}

void ReadPins(Reader& r, LoadState& st)
{
    // Seven ints and three empty texts make 31 bytes; the early variant's extra int makes 35.
    const int n = r.Count(kMaxPins, 31 + (st.oldVariant ? 4 : 0));
    for (int i = 0; i < n; ++i) {
        CPin pin;
        pin.m_nDir = r.Int();
        pin.m_strOwner = r.Text(kMaxNameLength);
        pin.m_strPinNumber = r.Text(kMaxNameLength);
        pin.m_strSource = r.Text(kMaxNameLength);
        pin.m_bConnected = r.Int();
        pin.m_nId = r.Int();
        POINT p = r.Point();
        pin.m_nX = p.x;
        pin.m_nY = p.y;
        pin.m_nFanOut = r.Int();
        pin.m_nSourcePin = r.Int();
        // The early variant stores one more value after the pin's source; it
        // has no use in this editor and is dropped.
        if (st.oldVariant) (void)r.Int();
        if (pin.m_nDir != 0 && pin.m_nDir != 1) throw BadFile{"pin direction"};
        st.model.m_PinList.Add(pin);
    }
}

// Present in files above 1.5 only; older ones keep the title texts and settings the load started
// with, and channels 4 to 7 as a new model has them.
void ReadTitleGroup(Reader& r, LoadState& st)
{
    CDiagramFileSettings& s = st.settings;
    s.SystemSettings[1] = r.Int();
    for (int t = 0; t < CDiagramFileSettings::TITLE_TEXTS; ++t) {
        char field[CDiagramFileSettings::TITLE_FIELD];
        r.Bytes(field, sizeof field);
        const void* nul = std::memchr(field, 0, sizeof field);
        // The field is always read whole, so the file position stays right. The text ends at the
        // first NUL, or fills the field when there is none.
        const std::size_t len = nul ? std::size_t(static_cast<const char*>(nul) - field) : sizeof field;
        s.PrintTitleBlock[t] = CString(field, int(len));
    }
    s.SystemSettings[6] = r.Int();
    ReadChannels(r, st.model.Analog(), 4);
}

void ReadEntryGroup(Reader& r, LoadState& st)
{
    // Eight ints and three empty texts make at least 35 bytes per record.
    const int n = r.Count(CDiagramFileSettings::MAX_ENTRY_RECORDS, 35);
    std::vector<EntryRecord> records;
    records.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        EntryRecord e;
        e.Value3 = r.Int();
        e.Value7 = r.Int();
        e.Value8 = r.Int();
        e.Value1 = r.Int();
        e.Value4 = r.Int();
        e.Value2 = r.Int();
        e.Value5 = r.Int();
        e.Value6 = r.Int();
        e.Text3 = r.Text(kMaxTextLength);
        e.Text1 = r.Text(kMaxTextLength);
        e.Text2 = r.Text(kMaxTextLength);
        records.push_back(std::move(e));
    }
    st.settings.EntryRecords = std::move(records);
    // The number of pages across comes only here, far from the pages down in the head. Files up to
    // 2.5 do not have it and keep the diagram's present number.
    st.pagesAcross = r.Int();
}

// The tail grew step by step, so a file may end at each of the tests for remaining data. Whatever
// it does not reach keeps the value the load started with.
void ReadSettingsTail(Reader& r, LoadState& st)
{
    CDiagramFileSettings& s = st.settings;
    if (st.version.Above33()) {
        int i = 0;
        // Counts how many options the file really has. A tail of just the two values 2 and 5 stops
        // the loop at i = 2, and the branch below takes them as language 2 and character map 5.
        for (; i < CDiagramFileSettings::PROGRAM_OPTIONS && r.Remaining() > 0; ++i) s.ProgramOptions[i] = r.Int();
        if (i < CDiagramFileSettings::PROGRAM_OPTIONS) {
            // Files that end inside the options carried the LCD values in
            // their first two entries.
            s.LcdLanguage = std::max(s.ProgramOptions[0], 1);
            s.LcdCharMapVersion = s.ProgramOptions[1];
            // The first two options held LCD values, so they are set back to 0 and 1.
            s.ProgramOptions[0] = 0;
            s.ProgramOptions[1] = 1;
            return;
        }
    }
    if (r.Remaining() == 0) return;
    // A language below 1 is raised to 1.
    s.LcdLanguage = std::max(r.Int(), 1);
    s.LcdCharMapVersion = r.Int();
    if (r.Remaining() == 0) return;
    s.ModuleSettings[16] = r.Int();
    s.ModuleSettings[17] = r.Int();
    s.ModuleSettings[21] = r.Int();
    if (r.Remaining() == 0) return;
    // The value is kept as read, so that saving writes it back unchanged.
    st.familyValue = r.Int();
    // The raw number and the family it stands for are kept apart, since several numbers can stand
    // for the first family.
    st.family = FamilyOfValue(st.familyValue);
    if (r.Remaining() == 0) return;
    // The mode tells which of three groups of five the next values belong to: mode 2 fills
    // ModuleSettings 5 to 9. With another mode the five values are read to keep the position and
    // then dropped.
    const int mode = r.Int();
    int five[5];
    for (int& v : five) v = r.Int();
    s.ModuleSettings[15] = mode;
    if (mode >= 1 && mode <= 3)
        std::copy(five, five + 5, s.ModuleSettings + (mode - 1) * 5);
    if (r.Remaining() == 0) return;
    s.SystemSettings[8] = r.Int();
}

// Two route points of an old wire become four.
void RerouteLegacyWires(LoadState& st)
{
    // Needs the pins, so it runs after ReadPins although the wires come earlier in the file.
    for (CWire& w : st.model.m_WireList.m_List) {
        const POINT p1 = w.m_Bends.size() > 0 ? w.m_Bends[0] : POINT{0, 0};
        const POINT p2 = w.m_Bends.size() > 1 ? w.m_Bends[1] : p1;
        const CPin* source = nullptr;
        const CPin* target = nullptr;
        for (const CPin& p : st.model.m_PinList.m_List) {
            if (!source && p.m_nId == w.m_nSourcePin) source = &p;
            if (!target && p.m_nId == w.m_nTargetPin) target = &p;
        }
        w.m_Bends.clear();
        // When the source lies to the right of the target, the route becomes source pin, p1, p2,
        // target pin. Otherwise, or when a pin is not found, each old point is doubled: p1, p1,
        // p2, p2.
        if (source && target && source->m_nX > target->m_nX) {
            w.m_Bends = {POINT{source->m_nX, source->m_nY}, p1, p2, POINT{target->m_nX, target->m_nY}};
        } else {
            w.m_Bends = {p1, p1, p2, p2};
        }
    }
}

void WidenLabels(LoadState& st) { st.model.RelabelBlocks(WidenBlockLabel); }

// The diagram's own consistency: pins belong to blocks, ids are unique, and
// every wire runs from an output pin to an input pin of the blocks it names.
// A wire whose end matches no pin is kept: its re-routing repeats its own two
// points. Old layouts hold such wires, and a diagram read from one saves them
// in the newest layout, which must read back.
void CheckStructure(const LoadState& st)
{
    std::unordered_set<std::string> names;
    // Built first, because each pin is then checked against the names. Two blocks of one name are
    // not refused here.
    for (const CItemBase* b : st.model.m_BlockList.m_List) names.insert(b->m_strName.GetString());
    std::unordered_map<int, const CPin*> byId;
    for (const CPin& p : st.model.m_PinList.m_List) {
        if (!names.count(p.m_strOwner.GetString())) throw BadFile{"pin of no block"};
        // emplace does not replace an existing entry, so a false second value means the id came up
        // before. Unique ids are what make the wire lookup below unambiguous.
        if (!byId.emplace(p.m_nId, &p).second) throw BadFile{"pin id repeated"};
    }
    for (const CWire& w : st.model.m_WireList.m_List) {
        auto s = byId.find(w.m_nSourcePin);
        auto t = byId.find(w.m_nTargetPin);
        if (s == byId.end() || t == byId.end()) continue;
        if (s->second->m_nDir != 1 || t->second->m_nDir != 0) throw BadFile{"wire direction"};
        if (s->second->m_strOwner != w.m_strSource || t->second->m_strOwner != w.m_strTarget)
            throw BadFile{"wire names another block"};
    }
}

// Picks the message by status: the missing catalogue and the damaged file have their own, and
// every other status gets the model type message.
CProgramFileResult Refuse(ProgramFileStatus status, const char* reason)
{
    CProgramFileResult r;
    r.Status = status;
    r.MessageId = status == VFB_CATALOGUE_MISSING ? kIdsCatalogueMissing
                  : status == VFB_DAMAGED         ? kIdsFileDamaged
                                                  : kIdsModelTypeError;
    r.Reason = reason;
    return r;
}

// Fills the value tables that the view keeps from the blocks.
void FillValueTables(CDiagramModel& d)
{
    // The plain casts by type code hold because ReadSlots has already refused any block whose
    // object does not have the slots of its type.
    for (CItemBase* b : d.m_BlockList.m_List) {
        if (b->m_nType == BT_AINPUT) {
            const int n = LastHexNumber(b->m_strName);
            // The index is the number from the name, not one less: "Ai03" fills entry 3. As the
            // upper bound is included, the tables need ANALOG_CHANNELS + 1 entries.
            if (n >= 0 && n <= CDiagramModel::ANALOG_CHANNELS)
                d.m_afAnalogInput[n] = d.m_afAi[n] = static_cast<CAinput*>(b)->m_fValue;
        } else if (b->m_nType == BT_V) {
            const int n = LastHexNumber(b->m_strName);
            if (n >= 0 && n <= CDiagramModel::ANALOG_CHANNELS) d.m_afV[n] = static_cast<CV*>(b)->m_fValue;
        } else if (b->m_nType == BT_HSINPUT) {
            const CString& name = b->m_strName;
            const char last = name.IsEmpty() ? 0 : name[name.GetLength() - 1];
            // High-speed inputs go by their last character alone, and only 1 and 2 have a place in
            // the table.
            if (last == '1' || last == '2') d.m_anHSValue[last - '0'] = static_cast<CHSInput*>(b)->m_nValue;
        }
    }
}

} // namespace

int FamilyOfValue(int value)
{
    // Every number except the second family's counts as the first family, so an unfamiliar value
    // does not refuse the file.
    return value == MODEL_FAMILY_SECOND ? MODEL_FAMILY_SECOND : MODEL_FAMILY_FIRST;
}

// Reads the head and settles the model, then reads the body into st, then finds the catalogue, and
// only at the end changes the caller's objects. The starting values come from the caller, so a
// field that an older file does not have keeps its present setting.
CProgramFileResult ReadProgramFile(CArchive& ar, CDiagramModel& diagram, CDiagramFileSettings& settings,
                                   CProgramDocInfo& doc, const CProgramFileContext& ctx)
{
    LoadState st;
    st.settings = settings;
    st.family = doc.Family;
    st.familyValue = doc.FamilyValue;
    {
        // Held just long enough to copy the page grid; reading the file and loading the catalogue
        // run without the diagram's lock.
        auto lock = diagram.LockDiagram();
        st.pagesDown = diagram.PageLayout().m_nPagesDown;
        st.pagesAcross = diagram.PageLayout().m_nPagesAcross;
    }
    int modelIndex = -1;
    try {
        Reader r(ar);
        st.header = r.Text(kMaxHeaderLength);
        CDiagramFileSettings& s = st.settings;
        s.ModulePassword = r.Int();
        st.pagesDown = r.Int();
        // The settings are not in index order here (3, 5, 4, later 0 and 2). WriteProgramFile
        // writes them in the same order.
        s.SystemSettings[3] = r.Int();
        s.SystemSettings[5] = r.Int();
        s.SystemSettings[4] = r.Int();
        st.storedModelIndex = r.Int();
        st.stationId = r.Int();
        s.SystemSettings[0] = r.Int();
        s.SystemSettings[2] = r.Int();

        const int blank = st.header.Find(' ');
        // The edition word is the header up to its first blank, or all of it when there is none.
        const CString editionWord = blank < 0 ? st.header : st.header.Left(blank);
        modelIndex = MapFileModel(editionWord, st.storedModelIndex, ctx.EditionWord);
        // A file of this build's own edition names its model by its place in
        // the list: an index outside it is no model at all.
        int ownCount = 0;
        EditionModelList(ctx.EditionWord, &ownCount);
        if (editionWord == ctx.EditionWord && ownCount > 0 &&
            (st.storedModelIndex < 0 || st.storedModelIndex >= ownCount))
            modelIndex = -1;
        // Decided before the body is read, so a file for a model not offered is reported as such
        // even when its body would not read either.
        if (modelIndex < 0) return Refuse(VFB_MODEL_UNKNOWN, "model not offered");

        st.version = VfbVersion::OfHeader(st.header);
        st.oldVariant = !ctx.OldHeader.IsEmpty() && st.header == ctx.OldHeader;

        ReadChannels(r, st.model.Analog(), 0);
        BYTE glyphs[CDiagramFileSettings::FILE_GLYPHS][CDiagramFileSettings::GLYPH_BYTES];
        // Goes through a buffer of exactly the file's size; only the first FILE_GLYPHS glyphs are
        // replaced.
        r.Bytes(glyphs, sizeof glyphs);
        std::memcpy(s.UserGlyphs, glyphs, sizeof glyphs);
        ReadLabels(r, st);
        ReadBlocks(r, st);
        ReadWires(r, st);
        ReadPins(r, st);
        // The groups depend on the version separately. A 2.0 file has the title group but neither
        // entries nor tail, and has its wires re-routed and its labels widened.
        if (st.version.Above15()) ReadTitleGroup(r, st);
        if (st.version.Above25()) {
            ReadEntryGroup(r, st);
            ReadSettingsTail(r, st);
        } else {
            RerouteLegacyWires(st);
            WidenLabels(st);
        }
        // Checked only now because pagesAcross is read near the end of the file. Both counts must
        // be 1 to 8.
        if (st.pagesDown < 1 || st.pagesDown > kMaxPages || st.pagesAcross < 1 || st.pagesAcross > kMaxPages)
            throw BadFile{"page grid"};
        if (st.stationId < 0 || st.stationId > kMaxStationId) throw BadFile{"station number"};
        CheckStructure(st);
    } catch (const BadFile& bad) {
        return Refuse(VFB_DAMAGED, bad.reason);
    } catch (CException* e) {
        // MFC exceptions are caught by pointer and have to be released by the handler.
        e->Delete();
        return Refuse(VFB_DAMAGED, "file ends early");
    }

    // The catalogue of the file's family, and the model in it.
    CModelCatalogue catalogue;
    // With a loader in the context the catalogue is loaded for the file's family. Without one, the
    // document's own catalogue serves, provided it is of the same family and not empty.
    if (ctx.LoadCatalogue) {
        if (ctx.LoadCatalogue(st.family, catalogue) != CATALOGUE_OK)
            return Refuse(VFB_CATALOGUE_MISSING, "catalogue missing");
        catalogue.Family = st.family;
    } else if (st.family == doc.Family && doc.Catalogue.ModelCount() > 0) {
        catalogue = doc.Catalogue;
    } else {
        return Refuse(VFB_CATALOGUE_MISSING, "catalogue missing");
    }
    // The index was mapped through the edition's list, while the records come from the catalogue,
    // so it is tested again before it is used on them.
    if (!catalogue.IsValidIndex(modelIndex)) return Refuse(VFB_MODEL_UNKNOWN, "model outside the catalogue");
    std::unique_ptr<CModelType> model(catalogue.Records[std::size_t(modelIndex)].Clone());
    // Numbers beyond the model's capacities and more function blocks than the
    // family's limit do not refuse the file: the catalogue is this build's own,
    // and a file from another build may hold more. The operand table skips
    // numbers it has no place for; the palette and the Write command keep
    // their limits.
    auto table = std::make_unique<COperandTable>(OperandCapacitiesOf(*model));

    // Accepted: hand everything over at once.
    {
        auto lock = diagram.LockDiagram();
        // Comes before DeleteAll, so that no pointer to a block being placed outlives that block.
        diagram.ForgetPlacingBlock();
        diagram.m_BlockList.DeleteAll();
        // Swapping moves ownership of the blocks without copying any. DeleteAll has emptied the
        // diagram's list, so st.model is left with nothing to delete when it goes.
        diagram.m_BlockList.m_List.swap(st.model.m_BlockList.m_List);
        // The swaps reach past the list classes to their containers, so each stored count has to
        // be set by hand.
        diagram.m_BlockList.m_nCount = int(diagram.m_BlockList.m_List.size());
        st.model.m_BlockList.m_nCount = 0;
        diagram.m_PinList.m_List.swap(st.model.m_PinList.m_List);
        diagram.m_PinList.m_nCount = int(diagram.m_PinList.m_List.size());
        diagram.m_WireList.m_List.swap(st.model.m_WireList.m_List);
        diagram.m_WireList.m_nCount = int(diagram.m_WireList.m_List.size());
        diagram.m_LabelList.m_List.swap(st.model.m_LabelList.m_List);
        diagram.m_LabelList.m_nCount = int(diagram.m_LabelList.m_List.size());
        const CPageLayout& layout = diagram.PageLayout();
        // The page size stays as it is in the diagram; the file decides only how many pages there
        // are.
        diagram.SetPageLayout(layout.m_nPageWidth, layout.m_nPageHeight, st.pagesDown, st.pagesAcross);
        FillValueTables(diagram);
        diagram.Analog() = st.model.Analog();
        doc.Operands = std::move(table);
        // The document owns the table and the diagram only points to it. The assignment above has
        // destroyed the previous table, so the pointer must be renewed under the same lock.
        diagram.m_pOperands = doc.Operands.get();
        // Last in the hand-over, because it needs the new blocks as well as the new table.
        diagram.RecountOperandUse();
    }
    settings = st.settings;
    doc.Header = st.header;
    doc.ModelIndex = modelIndex;
    doc.StationId = st.stationId;
    doc.Family = st.family;
    doc.FamilyValue = st.familyValue;
    doc.Catalogue = std::move(catalogue);
    ApplyFamilyBlockLimit(doc.Family);
    return CProgramFileResult{};
}

// ---------------------------------------------------------------------------
// Writing

namespace {

// The counterpart of ReadChannels, three ints per channel: an offset of -5 is written as 5
// followed by the sign 0.
void WriteChannels(CArchive& ar, const CAnalogChannels& a, int first)
{
    for (int ch = first; ch < first + 4; ++ch)
        ar << a.Gain(ch) << a.OffsetMagnitude(ch) << int(a.OffsetPositive(ch) ? 1 : 0);
}

void WritePoint(CArchive& ar, const POINT& p)
{
    ar << int(p.x) << int(p.y);
}

void WriteBlock(CArchive& ar, CItemBase* b, const VfbVersion& version, const CPageLayout& layout)
{
    // The page the block stands on now, whether or not it was drawn since it
    // moved.
    ar << layout.HomePageOf(b->m_nX, b->m_nY) << b->m_nType << b->m_nPinCount << b->m_fScale;
    ar << b->m_nX << b->m_nY;
    ar << b->m_strName << b->m_strLabel;
    std::vector<int> slots;
    // For a type without a record layout only the common part is written.
    if (!FileSlotOrder(b->m_nType, version, slots)) return;
    for (int slot : slots) {
        const BlockSlot* s = FindBlockSlot(b->m_nType, slot);
        void* ref = s ? s->Ref(b) : nullptr;
        if (!ref) {
            // A block whose class does not fit its code keeps the record's length.
            ar << int(0);
            continue;
        }
        switch (s->Kind) {
        case SLOT_INT: ar << *static_cast<int*>(ref); break;
        case SLOT_FLOAT: ar << *static_cast<float*>(ref); break;
        case SLOT_TEXT: ar << *static_cast<CString*>(ref); break;
        }
    }
    if (b->m_nType == BT_HMI) {
        CHMI* hmi = dynamic_cast<CHMI*>(b);
        // All cells are written, blank ones included, since the record has no cell count.
        for (int i = 0; i < CHMI::CELLS; ++i) {
            ar << BYTE(hmi ? hmi->m_achText[i] : ' ');
            ar << (hmi ? hmi->m_anGlyph[i] : int(CHMI::BLANK_GLYPH));
        }
    }
}

} // namespace

// Writes under the diagram's lock, so that the lists cannot change between a count and its
// records. The document's header is replaced by the one saved; SaveProgramFile puts the old one
// back if writing fails.
void WriteProgramFile(CArchive& ar, const CDiagramModel& diagram, const CDiagramFileSettings& s,
                      CProgramDocInfo& doc, const CProgramFileContext& ctx)
{
    auto lock = diagram.LockDiagram();
    doc.Header = ctx.SaveHeader;
    ar << doc.Header;
    const CPageLayout& layout = diagram.PageLayout();
    ar << s.ModulePassword << layout.m_nPagesDown << s.SystemSettings[3] << s.SystemSettings[5]
       << s.SystemSettings[4] << doc.ModelIndex << doc.StationId << s.SystemSettings[0] << s.SystemSettings[2];
    WriteChannels(ar, diagram.Analog(), 0);
    ar.Write(s.UserGlyphs, CDiagramFileSettings::FILE_GLYPHS * CDiagramFileSettings::GLYPH_BYTES);

    // The file's layout is the newest whatever the header says.
    VfbVersion newest;
    // 9.9 passes every threshold, so FileSlotOrder returns the newest rows. The reader goes by the
    // header instead, so SaveHeader has to carry a version above 3.5 for the file to read back.
    newest.Value = 9.9;

    ar << int(diagram.m_LabelList.m_List.size());
    for (const CTextLabel& l : diagram.m_LabelList.m_List) {
        ar << l.m_nX << l.m_nY << l.m_strText;
        ar << int(l.m_rcDrawn.left) << int(l.m_rcDrawn.top) << int(l.m_rcDrawn.right) << int(l.m_rcDrawn.bottom);
        ar << l.m_nReserved2 << l.m_nReserved1 << layout.HomePageOf(l.m_nX, l.m_nY) << l.m_fDrawnZoom;
    }
    ar << int(diagram.m_BlockList.m_List.size());
    for (CItemBase* b : diagram.m_BlockList.m_List)
        WriteBlock(ar, b, newest, layout);
    ar << int(diagram.m_WireList.m_List.size());
    for (const CWire& w : diagram.m_WireList.m_List) {
        ar << w.m_strTarget << w.m_nTargetPin << w.m_strSource << w.m_nSourcePin;
        // Four route points; a wire holding fewer repeats its last one.
        POINT last{0, 0};
        for (std::size_t k = 0; k < 4; ++k) {
            // A wire with the points a and b is written as a, b, b, b, and one without points as
            // four times 0, 0.
            if (k < w.m_Bends.size()) last = w.m_Bends[k];
            WritePoint(ar, last);
        }
    }
    ar << int(diagram.m_PinList.m_List.size());
    for (const CPin& p : diagram.m_PinList.m_List) {
        ar << p.m_nDir << p.m_strOwner << p.m_strPinNumber << p.m_strSource << p.m_bConnected << p.m_nId;
        ar << p.m_nX << p.m_nY << p.m_nFanOut << p.m_nSourcePin;
    }

    // Title block: each text in a 1000-byte field that always ends in a NUL.
    ar << s.SystemSettings[1];
    for (int t = 0; t < CDiagramFileSettings::TITLE_TEXTS; ++t) {
        char field[CDiagramFileSettings::TITLE_FIELD] = {};
        const CString& text = s.PrintTitleBlock[t];
        const int len = std::min(text.GetLength(), CDiagramFileSettings::TITLE_FIELD - 1);
        std::memcpy(field, text.GetString(), std::size_t(len));
        ar.Write(field, sizeof field);
    }
    ar << s.SystemSettings[6];
    WriteChannels(ar, diagram.Analog(), 4);

    // Limited to the number the reader accepts; a greater count would make the saved file
    // unreadable. Records beyond it are not written.
    const std::size_t entries =
        std::min(s.EntryRecords.size(), std::size_t(CDiagramFileSettings::MAX_ENTRY_RECORDS));
    ar << int(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        const EntryRecord& e = s.EntryRecords[i];
        ar << e.Value3 << e.Value7 << e.Value8 << e.Value1 << e.Value4 << e.Value2 << e.Value5 << e.Value6;
        ar << e.Text3 << e.Text1 << e.Text2;
    }
    ar << layout.m_nPagesAcross;

    // Written in full, which tells the reader that the LCD values follow in their own place and
    // not in the first two options.
    for (int v : s.ProgramOptions) ar << v;
    ar << s.LcdLanguage << s.LcdCharMapVersion;
    ar << s.ModuleSettings[16] << s.ModuleSettings[17] << s.ModuleSettings[21];
    // The value the file was read with while it still names the family.
    ar << (FamilyOfValue(doc.FamilyValue) == doc.Family ? doc.FamilyValue : doc.Family);
    const int mode = s.ModuleSettings[15];
    ar << mode;
    // Five values are always written, so the length does not depend on the mode: mode 1 takes
    // settings 0 to 4, mode 2 takes 5 to 9, any other mode but 0 takes 10 to 14, and mode 0 writes
    // zeros.
    for (int i = 0; i < 5; ++i) {
        int v = 0;
        if (mode == 1) v = s.ModuleSettings[i];
        else if (mode == 2) v = s.ModuleSettings[5 + i];
        else if (mode != 0) v = s.ModuleSettings[10 + i];
        ar << v;
    }
    ar << s.SystemSettings[8];
}

// ---------------------------------------------------------------------------
// Files

CProgramFileResult SaveProgramFile(const CString& path, const CDiagramModel& diagram,
                                   const CDiagramFileSettings& settings, CProgramDocInfo& doc,
                                   const CProgramFileContext& ctx)
{
    // Kept because WriteProgramFile changes the header before the first byte is written.
    const CString oldHeader = doc.Header;
    try {
        CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        {
            CArchive ar(&file, CArchive::store);
            WriteProgramFile(ar, diagram, settings, doc, ctx);
            // Closing flushes the archive's buffer. Done here, a full disk raises its exception
            // inside the try and the save is reported as failed. The archive must also be finished
            // before the file under it is closed.
            ar.Close();
        }
        file.Close();
    } catch (CException* e) {
        e->Delete();
        doc.Header = oldHeader;
        CProgramFileResult r;
        r.Status = VFB_CANNOT_OPEN;
        r.Reason = "cannot write the file";
        return r;
    }
    return CProgramFileResult{};
}

CProgramFileResult LoadProgramFile(const CString& path, CDiagramModel& diagram, CDiagramFileSettings& settings,
                                   CProgramDocInfo& doc, const CProgramFileContext& ctx)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) {
        CProgramFileResult r;
        r.Status = VFB_CANNOT_OPEN;
        r.Reason = "cannot open the file";
        return r;
    }
    try {
        // A file above 16 MB (16777216 bytes) is refused before any of it is read.
        if (file.GetLength() > 16u * 1024u * 1024u) return Refuse(VFB_DAMAGED, "file too large");
        CArchive ar(&file, CArchive::load);
        // ReadProgramFile turns its own reading errors into results. The handler below takes
        // CExceptions raised outside that, such as by the length query or the hand-over.
        return ReadProgramFile(ar, diagram, settings, doc, ctx);
    } catch (CException* e) {
        e->Delete();
        return Refuse(VFB_DAMAGED, "cannot read the file");
    }
}

CProgramFileContext CProgramFileContext::FromResources(const CString& appDir, const CString& resLibName)
{
    CProgramFileContext ctx;
    ctx.EditionWord.LoadString(kIdsEditionWord);
    ctx.SaveHeader.LoadString(kIdsFileHeader);
    ctx.OldHeader.LoadString(kIdsOldFileHeader);
    // Both strings are captured by value, so the context can be kept after the caller's strings
    // are gone.
    ctx.LoadCatalogue = [appDir, resLibName](int family, CModelCatalogue& out) {
        return LoadModelCatalogue(appDir, resLibName, family, out);
    };
    return ctx;
}
