#include "ladder/link/modelcheck.h"

#include "ladder/model/ladconstants.h"

#include <cctype>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace lad {

namespace {

struct Operand {
    int Kind;
    int Number;
};

// A record's operand named by a letter and a number byte: the contact
// letters (either case) name bit operands; 'L' (tied low) and anything else
// name none.
constexpr char kContactLetters[] = "IXZQYMNTCRG";
int KindOfLetter(BYTE letter)
{
    if (letter == 0 || !std::strchr(kContactLetters, std::toupper(letter)))
        return LK_NONE;
    const char cell[3] = {char(letter), '0', '1'};
    return ReadCellOperand(0, cell).Kind;
}

int KindOfSource(ParamSource s)
{
    switch (s) {
    case PS_V: return LK_V;
    case PS_A: return LK_A;
    case PS_T: return LK_T;
    case PS_C: return LK_C;
    case PS_AT: return LK_AT;
    case PS_AQ: return LK_AQ;
    case PS_DR: return LK_DR;
    case PS_AS: return LK_AS;
    case PS_MD: return LK_MD;
    case PS_PI: return LK_PI;
    case PS_MX: return LK_MX;
    case PS_AR: return LK_AR;
    default: return LK_NONE;
    }
}

// The operand kinds of a comparator's compared values, by code 0xF2 on.
constexpr int kCompareKinds[] = {LK_V, LK_A, LK_T, LK_C, LK_AT, LK_AQ, LK_DR, LK_AS, LK_MD, LK_PI, LK_MX, LK_AR};
constexpr BYTE kFirstCompareCode = 0xF2;
// An error output's kind byte: 1 a marker M, 2 a marker N.
constexpr BYTE kErrorToM = 1, kErrorToN = 2;

class RecordOperands {
public:
    std::vector<Operand> List;

    void Pair(const BYTE* rec, int letterAt, int count = 1)
    {
        const int kind = KindOfLetter(rec[letterAt]);
        for (int i = 0; kind != LK_NONE && i < count; ++i)
            Add(kind, rec[letterAt + 1] + i);
    }
    // A value of the first encoding from three bytes of a record.
    void First(BYTE b0, BYTE b1, BYTE b2)
    {
        const BYTE v[3] = {b0, b1, b2};
        const ParamValue value = DecodeParamEncoding1(v, 4);
        Add(KindOfSource(value.Source), value.Value);
    }
    void Second(const BYTE* v)
    {
        const ParamValue value = DecodeParamEncoding2(v);
        Add(KindOfSource(value.Source), value.Value);
    }
    void ErrorOutput(const BYTE* rec, int kindAt)
    {
        if (rec[kindAt] == kErrorToM || rec[kindAt] == kErrorToN)
            Add(rec[kindAt] == kErrorToM ? LK_M : LK_N, rec[kindAt + 1]);
    }
    void Compared(BYTE code, BYTE number)
    {
        if (code >= kFirstCompareCode && code < kFirstCompareCode + std::size(kCompareKinds))
            Add(kCompareKinds[code - kFirstCompareCode], number);
    }

private:
    void Add(int kind, int number)
    {
        if (kind != LK_NONE && number > 0)
            List.push_back({kind, number});
    }
};

// The operands the record of function element `n` of `kind` names, where
// its mode uses them.
std::vector<Operand> OperandsOfRecord(const CLadderProgram& p, int kind, int n)
{
    RecordOperands o;
    const BlockParamTables& t = p.Params;
    auto values2 = [&](const BYTE* rec, int first, int count) {
        for (int i = 0; i < count; ++i)
            o.Second(rec + first + REC_VALUE_BYTES * i);
    };
    switch (kind) {
    case LK_T:
        if (const BYTE* rec = t.Record(PT_T, n)) {
            o.Pair(rec, REC_T_INPUT_LETTER);
            o.First(rec[REC_T_PRESET], rec[REC_T_PRESET + 1], rec[REC_T_PRESET_3]);
        }
        break;
    case LK_C:
        if (const BYTE* rec = t.Record(PT_C, n)) {
            const int mode = rec[REC_MODE] >> 4;
            if (mode == 8) {
                o.First(rec[REC_C8_A], rec[REC_C8_A + 1], rec[REC_C8_A_3]);
                o.First(rec[REC_C8_C], rec[REC_C8_C + 1], rec[REC_C8_C_3]);
                o.First(rec[REC_C8_B], rec[REC_C8_B + 1], t.CounterExtra(n));
                break;
            }
            if (mode != 7)
                o.Pair(rec, REC_C_INPUT1_LETTER);
            o.Pair(rec, REC_C_INPUT2_LETTER);
            o.First(rec[REC_C_PRESET], rec[REC_C_PRESET + 1], rec[REC_C_PRESET_3]);
        }
        break;
    case LK_G:
        if (const BYTE* rec = t.Record(PT_G, n)) {
            // Mode 0 compares nothing; Ax counts from mode 1, Ay in modes 1 to
            // 3, the reference in mode 1 and from mode 4.
            const int mode = rec[REC_MODE] >> 4;
            if (mode >= 1)
                o.Compared(rec[REC_G_INPUT_KIND], rec[REC_G_INPUT_NUMBER]);
            if (mode >= 1 && mode <= 3)
                o.Compared(rec[REC_G_INPUT_KIND + 1], rec[REC_G_INPUT_NUMBER + 1]);
            if (mode == 1 || mode >= 4)
                o.First(rec[REC_G_REFERENCE], rec[REC_G_REFERENCE + 1], rec[REC_G_REFERENCE_3]);
        }
        break;
    case LK_L:
        if (const BYTE* rec = t.Record(PT_L, n))
            o.Pair(rec, REC_L_FIRST_LETTER, rec[REC_MODE] >> 4);
        break;
    case LK_P:
        if (const BYTE* rec = t.Record(PT_P, n)) {
            for (int s = 0; s < 2 * REC_P_SETTING_COUNT; ++s) {
                const BYTE* v = rec + REC_P_SETTINGS + REC_VALUE_BYTES * s;
                o.First(v[0], v[1], v[2]);
            }
            for (int at = REC_P_SELECTORS; at < REC_P_CHANNEL; at += 2)
                o.Pair(rec, at);
        }
        break;
    case LK_SHIFT:
        if (const BYTE* rec = t.Record(PT_SHIFT, 1)) {
            o.Pair(rec, REC_S_FIRST_LETTER, rec[REC_S_BITS]);
            o.Pair(rec, REC_S_INPUT_LETTER);
        }
        break;
    case LK_AS:
    case LK_MD:
        if (const BYTE* rec = t.Record(kind == LK_AS ? PT_AS : PT_MD, n)) {
            values2(rec, REC_ASMD_VALUES, 3);
            o.ErrorOutput(rec, REC_ASMD_ERROR_KIND);
        }
        break;
    case LK_PI:
        if (const BYTE* rec = t.Record(PT_PI, n)) {
            values2(rec, REC_PI_VALUES, 6);
            o.ErrorOutput(rec, REC_PI_ERROR_KIND);
        }
        break;
    case LK_MX:
        if (const BYTE* rec = t.Record(PT_MX, n)) {
            values2(rec, REC_MX_VALUES, 4);
            o.Pair(rec, REC_MX_SELECTOR1_LETTER);
            o.Pair(rec, REC_MX_SELECTOR2_LETTER);
        }
        break;
    case LK_AR:
        if (const BYTE* rec = t.Record(PT_AR, n)) {
            values2(rec, REC_AR_VALUES, 7);
            o.Pair(rec, REC_AR_INPUT1_LETTER);
            o.Pair(rec, REC_AR_INPUT2_LETTER);
            o.ErrorOutput(rec, REC_AR_ERROR_KIND);
        }
        break;
    default: break;
    }
    return o.List;
}

// An operand's name: the kind's prefix and two hexadecimal digits.
CString Name(int kind, int number)
{
    CString prefix;
    switch (kind) {
    case LK_A: prefix = "A"; break;
    case LK_V: prefix = "V"; break;
    case LK_AT: prefix = "AT"; break;
    case LK_AQ: prefix = "AQ"; break;
    default: prefix = LadderKindPrefix(kind); break;
    }
    CString name;
    name.Format("%s%02X", prefix.GetString(), number);
    return name;
}

// The analog channels of a relay's own terminals, A01 to A04 (and their
// values V01 to V04), which a model's count of analog inputs tells. Channels
// A05 to A08 are not the terminals': a model's capacities say nothing of
// them, and the programs of models without analog inputs compare A05 and A06
// from the start.
constexpr int kTerminalAnalogChannels = 4;

bool Has(const ModelOperandCounts& model, int kind, int number)
{
    if ((kind == LK_A || kind == LK_V) && number > kTerminalAnalogChannels)
        return true;
    return kind < 0 || kind > LK_MU || number <= model.Count[kind];
}

} // namespace

bool FindModelLack(const CLadderProgram& p, const ModelOperandCounts& model, ModelLack* lack)
{
    const int w = p.CharsPerRow, contacts = p.ElementsPerRow() - 1;
    auto found = [&](int d, const CString& element) {
        lack->Row = d;
        lack->Element = element;
        return false;
    };
    int row = 0;
    for (int d = 0; d < p.DisplayedRows && d < LAD_MAX_DISPLAYED_ROWS && row < p.ProgramRows; ++d) {
        if (p.RowFlagTable[d] == 1)
            continue;
        const char* text = reinterpret_cast<const char*>(p.LadderTextGrid + row * w);
        ++row;
        for (int k = 0; k < contacts; ++k) {
            const CellOperand op = ReadCellOperand(0, text + 4 * k);
            if (op.Kind != LK_NONE && !Has(model, op.Kind, op.Number))
                return found(d, Name(op.Kind, op.Number));
        }
        const char* coil = text + 4 * contacts;
        const CellOperand op = ReadCellOperand(coil[0], coil + 1);
        if (op.Kind == LK_NONE)
            continue;
        // A pair of timers ("PT") drives its timer and the next one.
        const int last = coil[0] == 'P' && op.Kind == LK_T ? op.Number + 1 : op.Number;
        for (int n = op.Number; n <= last; ++n)
            if (!Has(model, op.Kind, n))
                return found(d, Name(op.Kind, n));
        for (const Operand& o : OperandsOfRecord(p, op.Kind, op.Number))
            if (!Has(model, o.Kind, o.Number))
                return found(d, Name(op.Kind, op.Number) + " (" + Name(o.Kind, o.Number) + ")");
    }
    return true;
}

} // namespace lad
