// The value polls of the monitor: analog inputs and their scaled channels,
// analog outputs, temperatures and data registers, the current values of the
// elements in the visible rows (all rows on the older firmware), and the
// effective values of parameters that refer to another operand.
#include "ladder/link/laddermonitor.h"
#include "ladder/model/ladconstants.h"
#include "link/framehead.h"

#include "link/linkview.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// The ETX position of a reply (its length - 1), or -1.
int EtxAt(const BYTE* reply)
{
    // The search starts behind the frame's head and stays inside the 200-byte reply buffer. The
    // ETX position tells reply layouts of different length apart.
    for (int i = 7; i < 200; ++i)
        if (reply[i] == 0x03)
            return i;
    return -1;
}

// Writes two upper-case hexadecimal digits and the terminating zero, so `p` needs room for three
// bytes.
void Hex2(char* p, int n) { std::snprintf(p, 3, "%.2X", n & 0xFF); }

// The highest element number of a coil: data registers run to 240, the other
// elements to 31.
constexpr int LAST_ELEMENT = 31;
constexpr int LAST_DATA_REGISTER = 240;

} // namespace

// Reads `count` decimal digits, or gives -1 as soon as one byte is no digit: "0123" gives 123, "01
// 3" gives -1. Digits alone cannot give a negative number, so callers test for v < 0.
int CLadderMonitor::DecimalAt(const BYTE* reply, int from, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        if (!IsDecDigit(reply[from + i]))
            return -1;
        v = v * 10 + (reply[from + i] - '0');
    }
    return v;
}

// A field is a sign byte and five digits: "-00123" gives -123. A sign byte other than '-' counts
// as plus, and `value` is left alone when a digit is bad.
bool CLadderMonitor::SignedField(const BYTE* field, int* value)
{
    const int v = DecimalAt(field, 1, 5);
    if (v < 0)
        return false;
    *value = field[0] == '-' ? -v : v;
    return true;
}

// The ETX position tells whether the relay sent the current value alone (six digits) or a
// four-digit second value before it. With one value `second` stays untouched, so the caller must
// preset it. Both numbers are decoded before either is stored.
bool CLadderMonitor::DecodeCounterReply(const BYTE* reply, int* current, int* second)
{
    const int etx = EtxAt(reply);
    if (etx == MVR_COUNTER_ONE_VALUE_ETX) {
        const int c = DecimalAt(reply, MVR_VALUES, 6);
        if (c < 0)
            return false;
        *current = c;
        return true;
    }
    if (etx == MVR_COUNTER_TWO_VALUES_ETX) {
        const int s = DecimalAt(reply, MVR_VALUES, 4), c = DecimalAt(reply, MVR_VALUES + 4, 6);
        if (s < 0 || c < 0)
            return false;
        *second = s;
        *current = c;
        return true;
    }
    return false;
}

// The short layout carries `first` and `third`. The long one carries a step digit and then the
// pair, with `second` ahead of `first`. Outputs that the layout lacks keep what the caller put in.
bool CLadderMonitor::DecodePwmReply(const BYTE* reply, int* first, int* second, int* third, int* step)
{
    if (EtxAt(reply) == MVR_PWM_SHORT_ETX) {
        const int a = DecimalAt(reply, MVR_VALUES, 4), c = DecimalAt(reply, MVR_VALUES + 4, 5);
        if (a < 0 || c < 0)
            return false;
        *first = a;
        *third = c;
        return true;
    }
    const int s = DecimalAt(reply, MVR_VALUES, 1);
    if (s < 0)
        return false;
    *step = s;
    // With step 0 the pair is not decoded and the reply still counts as good. The step is stored
    // before the pair is checked, so a false return may leave a changed `step`; ReadElementValues
    // therefore passes copies.
    if (s != 0) {
        const int b = DecimalAt(reply, MVR_VALUES + 1, 5), a = DecimalAt(reply, MVR_VALUES + 6, 5);
        if (a < 0 || b < 0)
            return false;
        *second = b;
        *first = a;
    }
    return true;
}

int CLadderMonitor::ScaledChannel(const BYTE* record, float a)
{
    return ScaledAnalogValue(record, VoltHundredths(a));
}

// The range of displayed rows to poll, `last` exclusive, with a margin around the visible part; a
// row is 62 units high. With top 620 and height 310, f is 8 and the range is 8 to 15. `last` is
// taken from f before f is raised to 0, so at the top of the program the range does not grow
// downwards.
void CLadderMonitor::VisibleRows(int* first, int* last) const
{
    const int f = m_VisibleTop / 62 - 2;
    *last = std::min(f + m_VisibleHeight / 62 + 3, m_Work->Program.DisplayedRows);
    *first = std::max(f, 0);
}

// Gives the timer's value, -1 when there is no usable value this time (skipped or not decodable),
// or -2 when the exchange failed. Callers that walk rows stop at -2 and go on at -1. A good value
// is also stored in Live.Timer[n][0].
int CLadderMonitor::ReadTimer(int n, bool legacy)
{
    char letters[8];
    std::snprintf(letters, sizeof letters, "BRT%.2X", n & 0xFF);
    const int index = legacy ? LCI_LEGACY_TIMER_VALUE : LCI_READ_TIMER_VALUE;
    lad::CModuleProtocol::BuildFrame(m_Frame, letters, index);
    // Cleared first, so that digits left from an earlier exchange cannot be decoded as this
    // timer's value.
    std::memset(m_Reply, 0, sizeof m_Reply);
    const int r = m_Protocol.Transact(m_Frame, index, m_Reply);
    if (r == lad::TRANSACT_FAILED)
        return -2;
    if (r == lad::TRANSACT_SKIPPED)
        return -1;
    const int v = DecimalAt(m_Reply, legacy ? LEGACY_MVR_TIMER_VALUE : MVR_TIMER_VALUE, 4);
    if (v >= 0 && n >= 1 && n <= 31)
        m_Work->Result.Live.Timer[n][0] = v;
    return v;
}

// One round of the newer firmware's poll: analog inputs, analog outputs, data registers,
// temperatures, then the visible elements. The first failed exchange ends the round; what was
// stored before it stays.
void CLadderMonitor::PollMonitorValues()
{
    if (!Exchange("BRG01", 43))
        return;
    // Inputs arrive in hundredths: 0512 becomes 5.12. An input whose digits do not decode keeps
    // its previous value.
    for (int k = 0; k < 8; ++k) {
        const int v = DecimalAt(m_Reply, MVR_ANALOG_INPUTS + MVR_ANALOG_INPUT_BYTES * k, MVR_ANALOG_INPUT_BYTES);
        if (v >= 0)
            m_Work->Result.Values.A[k] = float(v) * 0.01f;
    }
    // Has to follow the loop above, since the scaled channels are worked out here from the inputs
    // and not asked of the relay.
    for (int k = 0; k < 8; ++k)
        if (const BYTE* rec = m_Work->Program.Params.Record(PT_ANALOG, k + 1))
            m_Work->Result.Values.Scaled[k] = ScaledChannel(rec, m_Work->Result.Values.A[k]);
    // The request names the register kind, the first number and how many values to send: "0104"
    // asks for four from number 1.
    if (!Exchange("HRAQ0104", 139))
        return;
    for (int k = 0; k < 4; ++k) {
        // Skips the sign and the first of the five digits and reads the last four.
        const int v = DecimalAt(m_Reply, REGISTERS_VALUES + REGISTER_VALUE_BYTES * k + 2, 4);
        if (v >= 0)
            m_Work->Result.Values.AQ[k] = float(v) * 0.01f;
    }
    if (CompareFirmware(m_Firmware, 3.09) > 0) {
        // Eight requests of four registers cover 0xD0 to 0xEF, that is 208 to 239.
        for (int number = 0xD0; number <= 0xEC; number += 4) {
            char letters[12];
            std::snprintf(letters, sizeof letters, "HRDR%.2X04", number);
            if (!Exchange(letters, 139))
                return;
            for (int k = 0; k < 4; ++k) {
                int v = 0;
                if (!SignedField(m_Reply + REGISTERS_VALUES + REGISTER_VALUE_BYTES * k, &v))
                    continue;
                const int reg = number + k; // the register's 1-based number
                if (reg >= 1 && reg <= 240)
                    m_Work->Result.Live.DR[reg][0] = v;
                // Registers 0xD4 to 0xD7 also supply the raw analog outputs: request 0xD4 with k =
                // 2 is register 0xD6 and fills AQRaw[2].
                if (reg >= 0xD4 && reg <= 0xD7)
                    m_Work->Result.Values.AQRaw[reg - 0xD4] = v;
            }
        }
    }
    if (!Exchange("HRAT0104", 139))
        return;
    // Both forms are kept: the raw 2345 and the scaled 23.45. A field that does not decode leaves
    // both as they were.
    for (int k = 0; k < 4; ++k) {
        int v = 0;
        if (SignedField(m_Reply + REGISTERS_VALUES + REGISTER_VALUE_BYTES * k, &v)) {
            m_Work->Result.Values.ATRaw[k] = v;
            m_Work->Result.Values.AT[k] = float(v) * 0.01f;
        }
    }
    ReadElementValues(false);
}

// Walks the rows, takes the element from each row's coil cell and asks the relay for its current
// value. A failed exchange ends the walk, while a skipped one leaves the old value and goes on to
// the next row.
void CLadderMonitor::ReadElementValues(bool legacy)
{
    // A cell is four characters and the coil is the last cell of its row: at offset 20 of 24 in
    // layout 1, at 12 of 16 otherwise.
    const int nc = m_Work->Program.RowLayout == 1 ? 6 : 4;
    const int width = m_Work->Program.RowLayout == 1 ? 24 : 16;
    int first = 0, last = 0;
    if (legacy) {
        last = 300;
    } else {
        VisibleRows(&first, &last);
    }
    for (int d = first; d < last; ++d) {
        // The older firmware's pass counts program rows directly. The other pass counts displayed
        // rows, which must first be mapped to program rows; a negative result has no row to read.
        // The bounds below also end the useful part of the fixed count of 300.
        const int p = legacy ? d : m_Work->Program.ProgramRowOf(d);
        if (p < 0 || p >= m_Work->Program.ProgramRows || (p + 1) * width > LAD_GRID_BYTES)
            continue;
        const BYTE* coil = m_Work->Program.LadderTextGrid + p * width + 4 * (nc - 1);
        const char code = char(coil[0]), kind = char(coil[1]);
        // An empty cell, or a number that is not two upper-case hexadecimal digits, names no
        // element.
        if (kind == ' ' || kind == 0 || !IsUpperHexDigit(coil[2]) || !IsUpperHexDigit(coil[3]))
            continue;
        const int n = HexDigitValue(coil[2]) * 16 + HexDigitValue(coil[3]);
        const bool dataRegister = kind == 'R' && code == 'D';
        // The number indexes the live tables further down, so it is bounded here: "1F" (31) is the
        // last for most elements, "F0" (240) for data registers.
        if (n < 1 || n > (dataRegister ? LAST_DATA_REGISTER : LAST_ELEMENT))
            continue;
        char letters[12];
        switch (kind) {
        case 'T': {
            const BYTE* rec = m_Work->Program.Params.Record(PT_T, n);
            if (ReadTimer(n, legacy) == -2)
                return;
            // A timer in mode 7 works as a pair with the next one, so both are read. The test n <
            // 31 keeps the second inside the table.
            if (rec && (rec[REC_MODE] >> 4) == 7 && n < 31 && ReadTimer(n + 1, legacy) == -2)
                return;
            break;
        }
        case 'C': {
            const BYTE* rec = m_Work->Program.Params.Record(PT_C, n);
            const bool mode8 = rec && (rec[REC_MODE] >> 4) == 8;
            // The index sets the reply length Transact works with. The older firmware has a length
            // of its own for mode 8; the newer one uses a single index, and DecodeCounterReply
            // tells the layouts apart.
            const int index = legacy ? (mode8 ? LCI_LEGACY_COUNTER_8_VALUE : LCI_LEGACY_COUNTER_VALUE) : LCI_READ_COUNTER_VALUE;
            std::snprintf(letters, sizeof letters, "BRC%.2X", n);
            lad::CModuleProtocol::BuildFrame(m_Frame, letters, index);
            std::memset(m_Reply, 0, sizeof m_Reply);
            // Transact is called directly because its result separates a skipped value, which
            // passes over this counter, from a failure, which ends the walk.
            const int r = m_Protocol.Transact(m_Frame, index, m_Reply);
            if (r == lad::TRANSACT_FAILED)
                return;
            if (r == lad::TRANSACT_SKIPPED)
                break;
            if (legacy) {
                // In the older replies the place of the current value depends on the length of the
                // frame.
                const int at = EtxAt(m_Reply) == LEGACY_MVR_COUNTER_SHORT_ETX ? LEGACY_MVR_COUNTER_SHORT_VALUE
                                                                              : LEGACY_MVR_COUNTER_VALUE;
                const int c = DecimalAt(m_Reply, at, 6);
                if (c >= 0)
                    m_Work->Result.Live.Counter[n][0] = c;
                if (mode8) {
                    const int s = DecimalAt(m_Reply, LEGACY_MVR_COUNTER8_VALUE, 4);
                    if (s >= 0)
                        m_Work->Result.Live.Counter[n][3] = s;
                }
            } else {
                // Preset with the values on hand, so that a reply with one value writes the old
                // second value back unchanged.
                int current = m_Work->Result.Live.Counter[n][0], second = m_Work->Result.Live.Counter[n][3];
                if (DecodeCounterReply(m_Reply, &current, &second)) {
                    m_Work->Result.Live.Counter[n][0] = current;
                    m_Work->Result.Live.Counter[n][3] = second;
                }
            }
            break;
        }
        case 'P': {
            // The older firmware is not asked for PWM values here; PollMonitorValuesLegacy
            // supplies the step instead. The live values are kept for P01 and P02.
            if (legacy || n > 2)
                break;
            std::snprintf(letters, sizeof letters, "BRP%.2X", n);
            lad::CModuleProtocol::BuildFrame(m_Frame, letters, LCI_READ_PWM);
            std::memset(m_Reply, 0, sizeof m_Reply);
            const int r = m_Protocol.Transact(m_Frame, LCI_READ_PWM, m_Reply);
            if (r == lad::TRANSACT_FAILED)
                return;
            if (r == lad::TRANSACT_SKIPPED)
                break;
            std::int32_t* pv = m_Work->Result.Live.P[n];
            // The copies start from the stored values because either reply layout leaves some of
            // them out. They are written back together, and not at all if decoding fails.
            int a = pv[0], b = pv[1], c = pv[4], step = pv[2];
            if (DecodePwmReply(m_Reply, &a, &b, &c, &step)) {
                pv[0] = a;
                pv[1] = b;
                pv[2] = step;
                pv[4] = c;
            }
            break;
        }
        default: {
            if (legacy)
                break;
            // The values of the arithmetic and register elements: "HR", two letters, number, "01".
            std::int32_t* slot = nullptr;
            const char* two = nullptr;
            // Slot 0 takes the current value except for MX, whose slots 0 to 3 hold its set values
            // and whose current value goes to slot 4. The tighter limit of 15 keeps n inside the
            // smaller tables.
            if (kind == 'S' && code == 'A') { two = "AS"; slot = &m_Work->Result.Live.AS[n][0]; }
            else if (kind == 'D' && code == 'M') { two = "MD"; slot = &m_Work->Result.Live.MD[n][0]; }
            else if (kind == 'I' && code == 'P' && n <= 15) { two = "PI"; slot = &m_Work->Result.Live.PI[n][0]; }
            else if (kind == 'X' && code == 'M' && n <= 15) { two = "MX"; slot = &m_Work->Result.Live.MX[n][4]; }
            else if (kind == 'R' && code == 'A' && n <= 15) { two = "AR"; slot = &m_Work->Result.Live.AR[n][0]; }
            else if (kind == 'R' && code == 'D') { two = "DR"; slot = &m_Work->Result.Live.DR[n][0]; }
            // Other coils, such as 'G', have no register to read and cost no exchange.
            if (!two)
                break;
            std::snprintf(letters, sizeof letters, "HR%s%.2X01", two, unsigned(n) & 0xFFu);
            if (!Exchange(letters, 133))
                return;
            int v = 0;
            if (SignedField(m_Reply + REGISTERS_VALUES, &v))
                *slot = v;
            break;
        }
        }
    }
}

// The older firmware's round: analog inputs, the PWM step, then the timers and counters of all
// program rows, visible or not.
void CLadderMonitor::PollMonitorValuesLegacy()
{
    if (!Exchange("BRG01", 43))
        return;
    for (int k = 0; k < 8; ++k) {
        const int v = DecimalAt(m_Reply, MVR_ANALOG_INPUTS + MVR_ANALOG_INPUT_BYTES * k, MVR_ANALOG_INPUT_BYTES);
        if (v >= 0)
            m_Work->Result.Values.A[k] = float(v) * 0.01f;
    }
    // This round sends no PWM request, so P01's step is taken from m_PwmStep; at zero or below the
    // previous step stays.
    if (m_PwmStep > 0)
        m_Work->Result.Live.P[1][2] = m_PwmStep;
    ReadElementValues(true);
}

// The present value of the operand a parameter refers to, also stored in the live tables where
// they have a place for it. 0 stands for failure as well as for a true zero, so a caller cannot
// tell them apart.
int CLadderMonitor::ReadSourceValue(const ParamValue& source)
{
    const bool legacy = !NewerFirmware();
    const int n = source.Value;
    switch (source.Source) {
    case PS_A:
        // No exchange: analog inputs and their scaled channels come from the last poll, so they
        // are as old as that poll.
        return n >= 1 && n <= 8 ? VoltHundredths(m_Work->Result.Values.A[n - 1]) : 0;
    case PS_V:
        if (n >= 1 && n <= 8) {
            if (const BYTE* rec = m_Work->Program.Params.Record(PT_ANALOG, n)) {
                const int v = ScaledChannel(rec, m_Work->Result.Values.A[n - 1]);
                m_Work->Result.Values.Scaled[n - 1] = v;
                return v;
            }
        }
        return 0;
    case PS_T: {
        if (n < 1 || n > 31)
            return 0;
        const int v = ReadTimer(n, legacy);
        const BYTE* rec = m_Work->Program.Params.Record(PT_T, n);
        // For a mode 7 pair the second timer's value counts. The first is still read, which
        // refreshes its live value, and a failure there leads to the return below.
        if (v >= 0 && rec && (rec[REC_MODE] >> 4) == 7 && n < 31) {
            const int next = ReadTimer(n + 1, legacy);
            return next >= 0 ? next : 0;
        }
        // Without a usable reply (-1) the last known value serves; after a failed exchange (-2)
        // the result is 0.
        return v >= 0 ? v : (v == -1 ? m_Work->Result.Live.Timer[n][0] : 0);
    }
    case PS_C: {
        if (n < 1 || n > 31)
            return 0;
        char letters[8];
        std::snprintf(letters, sizeof letters, "BRC%.2X", n);
        const int index = legacy ? LCI_LEGACY_COUNTER_VALUE : LCI_READ_COUNTER_VALUE;
        lad::CModuleProtocol::BuildFrame(m_Frame, letters, index);
        std::memset(m_Reply, 0, sizeof m_Reply);
        const int r = m_Protocol.Transact(m_Frame, index, m_Reply);
        if (r == lad::TRANSACT_FAILED)
            return 0;
        if (r == lad::TRANSACT_SKIPPED)
            return m_Work->Result.Live.Counter[n][0];
        const int v = DecimalAt(m_Reply,
            legacy ? (EtxAt(m_Reply) == LEGACY_MVR_COUNTER_SHORT_ETX ? LEGACY_MVR_COUNTER_SHORT_VALUE : LEGACY_MVR_COUNTER_VALUE)
                   : MVR_VALUES, 6);
        if (v >= 0)
            m_Work->Result.Live.Counter[n][0] = v;
        return v >= 0 ? v : 0;
    }
    default:
        break;
    }
    // The remaining operands are read with "HR" requests, which are not sent to the older
    // firmware; there they count as 0.
    if (legacy)
        return 0;
    const char* two = nullptr;
    std::int32_t* slot = nullptr;
    // `slot` stays null for a number beyond the live table, yet the value is still read and
    // returned: PI with number 20 is fetched but not stored. AT and AQ have their own places,
    // handled below.
    switch (source.Source) {
    case PS_AS: two = "AS"; if (n >= 1 && n <= 31) slot = &m_Work->Result.Live.AS[n][0]; break;
    case PS_MD: two = "MD"; if (n >= 1 && n <= 31) slot = &m_Work->Result.Live.MD[n][0]; break;
    case PS_PI: two = "PI"; if (n >= 1 && n <= 15) slot = &m_Work->Result.Live.PI[n][0]; break;
    case PS_MX: two = "MX"; if (n >= 1 && n <= 15) slot = &m_Work->Result.Live.MX[n][4]; break;
    case PS_AR: two = "AR"; if (n >= 1 && n <= 15) slot = &m_Work->Result.Live.AR[n][0]; break;
    case PS_DR: two = "DR"; if (n >= 1 && n <= 240) slot = &m_Work->Result.Live.DR[n][0]; break;
    case PS_AT: two = "AT"; break;
    case PS_AQ: two = "AQ"; break;
    default: return 0;
    }
    // The request has room for two hexadecimal digits.
    if (n < 1 || n > 255)
        return 0;
    char letters[12];
    std::snprintf(letters, sizeof letters, "HR%s", two);
    // Hex2 writes behind the four letters and ends the text again, which the strcat after it
    // relies on: AS 12 gives "HRAS0C01".
    Hex2(letters + 4, n);
    std::strcat(letters, "01");
    if (!Exchange(letters, 133))
        return 0;
    int v = 0;
    if (source.Source == PS_AQ) {
        // An analog output is read as five plain digits behind the sign byte, which is passed
        // over.
        v = DecimalAt(m_Reply, REGISTERS_VALUES + 1, 5);
        if (v < 0)
            return 0;
        if (n <= 4)
            m_Work->Result.Values.AQRaw[n - 1] = v;
        return v;
    }
    if (!SignedField(m_Reply + REGISTERS_VALUES, &v))
        return 0;
    if (source.Source == PS_AT && n <= 4) {
        m_Work->Result.Values.ATRaw[n - 1] = v;
        m_Work->Result.Values.AT[n - 1] = float(v) * 0.01f;
    }
    if (slot)
        *slot = v;
    return v;
}

// Fills the set values of the elements in the visible rows from their parameter records, following
// references to other operands. Each such reference may cost an exchange through ReadSourceValue.
// Nothing is resolved when the opening "MR" exchange fails.
void CLadderMonitor::ResolveVisibleSetValues()
{
    if (!Exchange("MR", 3))
        return;
    const int nc = m_Work->Program.RowLayout == 1 ? 6 : 4;
    const int width = m_Work->Program.RowLayout == 1 ? 24 : 16;
    int first = 0, last = 0;
    VisibleRows(&first, &last);
    // An operand's value within its range, or the constant.
    auto resolve = [&](const ParamValue& v, int lo, int hi, bool constantsToo) {
        // Constants are limited only where `constantsToo` asks for it: 12000 with a limit of 9999
        // becomes 9999 for a timer but would pass unchanged in a comparison. Values read from
        // operands are limited in both cases, so -5 becomes 0 for a timer. An unknown source gives
        // 0 whatever the range.
        if (v.Source == PS_CONSTANT || v.Source == PS_NEGATIVE) {
            const int c = v.Source == PS_NEGATIVE ? -v.Value : v.Value;
            return constantsToo ? std::clamp(c, lo, hi) : c;
        }
        if (v.Source == PS_UNKNOWN)
            return 0;
        return std::clamp(ReadSourceValue(v), lo, hi);
    };
    for (int d = first; d < last; ++d) {
        const int p = m_Work->Program.ProgramRowOf(d);
        if (p < 0 || p >= m_Work->Program.ProgramRows || (p + 1) * width > LAD_GRID_BYTES)
            continue;
        const BYTE* coil = m_Work->Program.LadderTextGrid + p * width + 4 * (nc - 1);
        const char code = char(coil[0]), kind = char(coil[1]);
        if (kind == ' ' || kind == 0 || !IsUpperHexDigit(coil[2]) || !IsUpperHexDigit(coil[3]))
            continue;
        const int n = HexDigitValue(coil[2]) * 16 + HexDigitValue(coil[3]);
        LadderLiveValues& live = m_Work->Result.Live;
        if (kind == 'T') {
            const BYTE* rec = m_Work->Program.Params.Record(PT_T, n);
            if (!rec)
                continue;
            // The third byte of a value lies apart from the first two in the record, so the three
            // are gathered for the decoder. Counters and comparators do the same.
            const BYTE set[3] = {rec[REC_T_PRESET], rec[REC_T_PRESET + 1], rec[REC_T_PRESET_3]};
            live.Timer[n][1] = resolve(DecodeParamEncoding1(set, 4), 0, 9999, true);
            const BYTE* next = m_Work->Program.Params.Record(PT_T, n + 1);
            // The second timer of a mode 7 pair has its preset in its own record, the next one.
            if ((rec[REC_MODE] >> 4) == 7 && next) {
                const BYTE set2[3] = {next[REC_T_PRESET], next[REC_T_PRESET + 1], next[REC_T_PRESET_3]};
                live.Timer[n + 1][1] = resolve(DecodeParamEncoding1(set2, 4), 0, 9999, true);
            }
        } else if (kind == 'C') {
            const BYTE* rec = m_Work->Program.Params.Record(PT_C, n);
            if (!rec)
                continue;
            if ((rec[REC_MODE] >> 4) == 8) {
                const BYTE a[3] = {rec[REC_C8_A], rec[REC_C8_A + 1], rec[REC_C8_A_3]};
                // B's third byte is not in the record at all but comes from CounterExtra. B is a
                // four-digit value, while A and C have six digits, hence the different limits.
                const BYTE b[3] = {rec[REC_C8_B], rec[REC_C8_B + 1], m_Work->Program.Params.CounterExtra(n)};
                const BYTE c[3] = {rec[REC_C8_C], rec[REC_C8_C + 1], rec[REC_C8_C_3]};
                live.Counter[n][4] = resolve(DecodeParamEncoding1(a, 6), 0, 999999, true);
                live.Counter[n][5] = resolve(DecodeParamEncoding1(c, 6), 0, 999999, true);
                // Slot 3 is also where ReadElementValues puts the second value the relay reports.
                live.Counter[n][3] = resolve(DecodeParamEncoding1(b, 4), 0, 9999, true);
            } else {
                const BYTE set[3] = {rec[REC_C_PRESET], rec[REC_C_PRESET + 1], rec[REC_C_PRESET_3]};
                live.Counter[n][1] = resolve(DecodeParamEncoding1(set, 6), 0, 999999, true);
            }
        } else if ((kind == 'S' && code == 'A') || (kind == 'D' && code == 'M')) {
            const BYTE* rec = m_Work->Program.Params.Record(kind == 'S' ? PT_AS : PT_MD, n);
            if (!rec)
                continue;
            auto& values = kind == 'S' ? live.AS[n] : live.MD[n];
            // Slots 1 to 3 take the set values; slot 0 is left to the polled current value.
            for (int i = 0; i < 3; ++i)
                values[1 + i] = resolve(DecodeParamEncoding2(rec + REC_ASMD_VALUES + REC_VALUE_BYTES * i), -32768, 32767, false);
        } else if (kind == 'X' && code == 'M') {
            const BYTE* rec = m_Work->Program.Params.Record(PT_MX, n);
            if (!rec)
                continue;
            for (int i = 0; i < 4; ++i)
                live.MX[n][i] = resolve(DecodeParamEncoding2(rec + REC_MX_VALUES + REC_VALUE_BYTES * i), -32768, 32767, false);
        } else if (kind == 'I' && code == 'P') {
            const BYTE* rec = m_Work->Program.Params.Record(PT_PI, n);
            if (!rec)
                continue;
            // The first two values may be negative; for the other four an operand gives at least
            // 1, so one that reads 0 counts as 1. They go to slots 3 to 8.
            for (int i = 0; i < 6; ++i)
                live.PI[n][3 + i] = resolve(DecodeParamEncoding2(rec + REC_PI_VALUES + REC_VALUE_BYTES * i), i < 2 ? -32768 : 1, 32767, false);
        } else if (kind == 'R' && code == 'D') {
            const BYTE* rec = m_Work->Program.Params.Record(PT_DR, n);
            if (!rec)
                continue;
            // The program's data setting decides the range of an operand's value: -5 stays -5 with
            // signed data and becomes 0 with unsigned data.
            const bool signedRange = m_Work->Program.SignedData != 0;
            live.DR[n][1] = resolve(DecodeParamEncoding2(rec + REC_DR_VALUE), signedRange ? -32768 : 0,
                                    signedRange ? 32767 : 65535, false);
        } else if (kind == 'G') {
            const BYTE* rec = m_Work->Program.Params.Record(PT_G, n);
            if (!rec)
                continue;
            // The reference (first parameter), then the two compared values.
            const BYTE reference[3] = {rec[REC_G_REFERENCE], rec[REC_G_REFERENCE + 1], rec[REC_G_REFERENCE_3]};
            live.G[n][2] = resolve(DecodeParamEncoding1(reference, 4), 0, 9999, false);
            live.G[n][0] = resolve(ComparedValue(rec[REC_G_INPUT_KIND], rec[REC_G_INPUT_NUMBER]), 0, 9999, false);
            live.G[n][1] = resolve(ComparedValue(rec[REC_G_INPUT_KIND + 1], rec[REC_G_INPUT_NUMBER + 1]), 0, 9999, false);
        } else if (kind == 'R' && code == 'A') {
            const BYTE* rec = m_Work->Program.Params.Record(PT_AR, n);
            if (!rec || n > 15)
                continue;
            // The first five of the seven values are plain numbers for slots 1 to 5; the rate and
            // the last value follow separately below.
            for (int i = 0; i < 5; ++i)
                live.AR[n][1 + i] = resolve(DecodeParamEncoding2(rec + REC_AR_VALUES + REC_VALUE_BYTES * i), -65534, 65535, false);
            const BYTE* rate = rec + REC_AR_VALUES + REC_VALUE_BYTES * 5;
            // The rate is a fraction, kept as the bit pattern of a float in an integer slot;
            // whoever reads slot 6 must turn it back and not take it as a number.
            live.AR[n][6] = LadderLiveValues::FloatBits(RampRate(DecodeParamEncoding2(rate), (rec[REC_MODE] >> 4) == 1));
            live.AR[n][7] = resolve(DecodeParamEncoding2(rate + REC_VALUE_BYTES), -10000, 10000, false);
        } else if (kind == 'U') {
            const BYTE* rec = m_Work->Program.Params.Record(PT_MU, n);
            if (!rec || n > 15)
                continue;
            // The register address, the data, and the station of the other end.
            live.MU[n][0] = resolve(DecodeParamEncoding2(rec + REC_MU_VALUE), 0, 65535, false);
            // The widest limits leave the data as it was read.
            live.MU[n][1] = resolve(DecodeParamEncoding2(rec + REC_MU_DATA), INT_MIN, INT_MAX, false);
            // The station is split into a hundreds byte and two BCD digits: 1 and 0x23 give 123.
            live.MU[n][2] = 100 * rec[REC_MU_SLAVE_HUNDREDS] + BcdToInt(rec[REC_MU_SLAVE]);
        } else if (kind == 'P') {
            const BYTE* rec = m_Work->Program.Params.Record(PT_P, n);
            if (!rec || n > 2)
                continue;
            // Mode 1 shows the pair of the step the relay last reported.
            const int mode = rec[REC_MODE] >> 4;
            int pair = 0;
            // Steps count from 1 and pairs from 0: step 3 selects pair 2. No step reported yet (0)
            // selects the first pair, and a step above 8 the last. Mode 2 uses the first pair, and
            // other modes have nothing to resolve here.
            if (mode == 1)
                pair = std::clamp(live.P[n][2] <= 0 ? 1 : int(live.P[n][2]), 1, 8) - 1;
            else if (mode != 2)
                continue;
            const BYTE* setting = rec + REC_P_SETTINGS + REC_P_SETTING_BYTES * pair;
            live.P[n][0] = resolve(DecodeParamEncoding1(setting, 5), INT_MIN, INT_MAX, false);
            live.P[n][1] = resolve(DecodeParamEncoding1(setting + REC_VALUE_BYTES, 5), INT_MIN, INT_MAX, false);
        }
    }
}

// Tells a constant from an operand by the high half of the first byte: a BCD digit cannot be 0xF,
// so the two forms do not collide.
ParamValue CLadderMonitor::ComparedValue(BYTE kind, BYTE number)
{
    // A constant is four BCD digits in the two bytes; an operand carries
    // 0xF0 and its kind (as in the second encoding) in the first byte.
    if ((kind >> 4) != 0x0F)
        return {PS_CONSTANT, BcdToInt(kind) * 100 + BcdToInt(number)};
    // Moves the kind to the high half, where the second encoding expects it: 0xF3 with number 5
    // becomes 0x30, 0x05, 0.
    const BYTE v[3] = {BYTE((kind & 0x0F) << 4), number, 0};
    return DecodeParamEncoding2(v);
}

// The ramp rate as a fraction: hundredths in mode 1, tenths otherwise, so 250 gives 2.5 or 25.0.
// An operand is read from the relay or the last poll through ReadSourceValue.
float CLadderMonitor::RampRate(const ParamValue& v, bool modeOne)
{
    const bool constant = v.Source == PS_CONSTANT || v.Source == PS_NEGATIVE;
    int raw = v.Source == PS_NEGATIVE ? -v.Value : v.Value;
    if (!constant) {
        // An unknown source counts as 0. The limits of mode 1 hold for operands; a constant goes
        // straight to the scaling at the end.
        raw = v.Source == PS_UNKNOWN ? 0 : ReadSourceValue(v);
        // In mode 1 an operand gives at most 10.00 and never below 0.
        if (modeOne)
            return raw > 1000 ? 10.0f : raw < 0 ? 0.0f : float(raw) * 0.01f;
    }
    return float(raw) * (modeOne ? 0.01f : 0.1f);
}
