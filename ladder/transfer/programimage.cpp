#include "ladder/transfer/programimage.h"

#include "ladder/transfer/imageframe.h"
#include "ladder/transfer/operandcodec.h"

#include <cstdio>
#include <cstring>

namespace lad {

using namespace imageframe;

namespace {

void Text4At(const BYTE* r, int i, char t[5])
{
    for (int k = 0; k < 4; ++k)
        t[k] = char(r[i + k]);
    t[4] = 0;
}

// A reference of encoding 1 into up to three bytes (null: not kept).
void RefInto(const BYTE* r, int i, BYTE* x, BYTE* y, BYTE* z)
{
    char t[5];
    Text4At(r, i, t);
    const int code = OperandToRefCode(t);
    const BYTE b[3] = {BYTE(code >> 16), BYTE(code >> 8), BYTE(code)};
    if (x) *x = b[0];
    if (y) *y = b[1];
    if (z) *z = b[2];
}

void GetV4(const BYTE* r, int i, BYTE* x, BYTE* y, BYTE* z)
{
    if (r[i] == '1')
        RefInto(r, i + 1, x, y, z);
    else {
        *x = Pair(r, i + 1);
        *y = Pair(r, i + 3);
    }
}

void GetV6(const BYTE* r, int i, BYTE* x, BYTE* y, BYTE* z)
{
    if (r[i] == '1')
        RefInto(r, i + 1, x, y, z);
    else {
        *x = Pair(r, i + 1);
        *y = Pair(r, i + 3);
        *z = Pair(r, i + 5);
    }
}

void KindInto(const BYTE* r, int i, BYTE* v)
{
    char t[5];
    Text4At(r, i, t);
    const int code = OperandToKindCode12(t);
    v[0] = BYTE(code >> 8);
    v[1] = BYTE(code);
    v[2] = code < 0 ? 0xFF : 0;
}

void GetW7(const BYTE* r, int i, BYTE* v)
{
    if (r[i] == '1')
        KindInto(r, i + 1, v);
    else {
        v[0] = BYTE(D(r, i + 2) + (r[i + 1] == '-' ? 0x10 : 0));
        v[1] = Pair(r, i + 3);
        v[2] = Pair(r, i + 5);
    }
}

void GetW6(const BYTE* r, int i, BYTE* v)
{
    if (r[i] == '1')
        KindInto(r, i + 1, v);
    else {
        v[0] = BYTE(D(r, i + 1));
        v[1] = Pair(r, i + 2);
        v[2] = Pair(r, i + 4);
    }
}

void GetOp3(const BYTE* r, int i, BYTE* letter, BYTE* number)
{
    if (r[i] == ' ' && r[i + 1] == ' ') {
        *letter = 'L';
        *number = 'o';
    } else {
        *letter = r[i];
        *number = HexPairAt(r, i + 1);
    }
}

void GetMarker(const BYTE* r, int i, BYTE* kind, BYTE* number)
{
    if (r[i] == 'M' || r[i] == 'N') {
        *kind = r[i] == 'M' ? 1 : 2;
        *number = HexPairAt(r, i + 1);
    } else {
        *kind = 0;
        *number = 0;
    }
}

bool LinkCode(BYTE c) { return c == 5 || c == 13; }

bool Same(const BYTE* rec, std::initializer_list<int> bytes)
{
    int k = 1;
    for (int b : bytes) {
        if (b >= 0 && rec[k] != BYTE(b))
            return false;
        ++k;
    }
    return true;
}

} // namespace

int BuildPlainFrame(BYTE* f, const char* lettersAndPayload, int index)
{
    Out o(f, lettersAndPayload);
    return o.Close(index);
}

// ---- Rung groups ------------------------------------------------------------------

int RungGroupCount(const CLadderProgram& p) { return p.RowLayout == 1 ? 50 : 75; }

bool RungGroupEmpty(const CLadderProgram& p, int group)
{
    const int s = p.CharsPerRow;
    const BYTE* g = p.LadderTextGrid + 4 * (group - 1) * s;
    for (int i = 0; i < 4 * s; ++i)
        if (g[i] != ' ' && g[i] != 0)
            return false;
    return true;
}

int BuildRungFrame(const CLadderProgram& p, int group, BYTE* f)
{
    const bool six = p.RowLayout == 1;
    const int s = p.CharsPerRow, cols = six ? 5 : 3, base = 4 * (group - 1);
    Out o(f, six ? "lW" : "LW");
    o.Dec2(group);
    for (int c = 0; c < cols; ++c) {
        int pattern = 0;
        for (int r = 0; r < 4; ++r) {
            const BYTE* cell = p.LadderTextGrid + (base + r) * s + 4 * c;
            o.C(cell[0]);
            o.C(cell[1]);
            o.C(cell[2]);
            if (LinkCode(cell[3]))
                pattern |= 8 >> r;
        }
        o.Hex(pattern);
    }
    for (int r = 0; r < 4; ++r) {
        const BYTE* coil = p.LadderTextGrid + (base + r) * s + 4 * cols;
        // A PI block's coil ("PI") travels as its letter.
        o.C(coil[0] == 'P' && coil[1] == 'I' ? 'P' : CoilCodeToChar(coil[0], char(coil[0])));
        o.C(coil[1]);
        o.C(coil[2]);
        o.C(coil[3]);
    }
    return o.Close(six ? IDX_LW6 : IDX_LW);
}

int BuildRungRequest(const CLadderProgram& p, int group, BYTE* f)
{
    const bool six = p.RowLayout == 1;
    Out o(f, six ? "lR" : "LR");
    o.Dec2(group);
    return o.Close(six ? IDX_LR6 : IDX_LR);
}

void ClearRungGrids(CLadderProgram& p)
{
    std::memset(p.LadderTextGrid, 0, sizeof p.LadderTextGrid);
    std::memset(p.LadderLinkGrid, 0, sizeof p.LadderLinkGrid);
}

// Fields of a rung reply ("LR", "lR"): after the group number, one field per
// column (four three-character cells and the link-pattern digit), then four
// four-character coils.
constexpr int RUNG_COLUMNS = 9;       // the first column's field
constexpr int RUNG_COLUMN_BYTES = 13; // one column's field
constexpr int RUNG_CELL_BYTES = 3;    // one cell within it
constexpr int RUNG_LINKS = 12;        // the link-pattern digit within a column's field
constexpr int RUNG_COIL_BYTES = 4;    // one coil

void DecodeRungReply(CLadderProgram& p, int group, const BYTE* r)
{
    const bool six = p.RowLayout == 1;
    const int s = p.CharsPerRow, cols = six ? 5 : 3, base = 4 * (group - 1);
    if (group < 1 || (base + 3) * s + s > LAD_GRID_BYTES)
        return;
    for (int c = 0; c < cols; ++c) {
        const BYTE* col = r + RUNG_COLUMNS + RUNG_COLUMN_BYTES * c;
        for (int k = 0; k < 4; ++k) {
            BYTE* cell = p.LadderTextGrid + (base + k) * s + 4 * c;
            cell[0] = col[RUNG_CELL_BYTES * k];
            cell[1] = col[RUNG_CELL_BYTES * k + 1];
            cell[2] = col[RUNG_CELL_BYTES * k + 2];
            if (cell[0] != ' ' && cell[1] != ' ' && cell[2] != ' ')
                cell[3] = '-';
        }
        DecodeLinkDigit(char(col[RUNG_LINKS]), base * s + 4 * c + 2, s, 1, p.LadderTextGrid, p.LadderLinkGrid, LAD_GRID_BYTES);
    }
    const BYTE* coils = r + RUNG_COLUMNS + RUNG_COLUMN_BYTES * cols;
    for (int k = 0; k < 4; ++k) {
        BYTE* coil = p.LadderTextGrid + (base + k) * s + 4 * cols;
        coil[0] = CharToCoilCode(coils[RUNG_COIL_BYTES * k], coils[RUNG_COIL_BYTES * k]);
        coil[1] = coils[RUNG_COIL_BYTES * k + 1];
        coil[2] = coils[RUNG_COIL_BYTES * k + 2];
        coil[3] = coils[RUNG_COIL_BYTES * k + 3];
    }
}

// ---- Records by instance ------------------------------------------------------------

int RecordInstances(RecordKind k)
{
    switch (k) {
    case RK_P: return 2;
    case RK_L: return 8;
    case RK_S: return 1;
    case RK_MU: case RK_PI: case RK_MX: case RK_AR: return 15;
    default: return 31;
    }
}

bool RecordAtDefault(const CLadderProgram& p, RecordKind k, int n)
{
    const BYTE* rec = p.Params.Record(RecordTable(k), n);
    if (!rec)
        return true;
    constexpr int L = 'L', o = 'o';
    switch (k) {
    case RK_T: return Same(rec, {0x11, 0, 0, L, o});
    case RK_C: return Same(rec, {0x10, 0, 0, L, o, L, o, 0, 0});
    case RK_G: return Same(rec, {0x12, 0, 0, 1, 2, 0xF3, 0xF3});
    case RK_R: return Same(rec, {0x10, 7, 7, 0, 0, 0, 0});
    case RK_H: {
        if (rec[1] != ' ')
            return false;
        for (int i = 0; i < LAD_TEXT_SCREEN_SAVED; ++i)
            if (p.TextScreens[n][i] != ' ' && p.TextScreens[n][i] != 0)
                return false;
        return true;
    }
    case RK_P: {
        if (rec[1] != 0x11)
            return false;
        for (int s = 0; s < 8; ++s)
            if (!(rec[2 + 6 * s] == 0 && rec[3 + 6 * s] == 0 && rec[4 + 6 * s] == 1 && rec[5 + 6 * s] == 0 &&
                    rec[6 + 6 * s] == 0 && rec[7 + 6 * s] == 0))
                return false;
        for (int i = 50; i < 56; i += 2)
            if (rec[i] != 'L' || rec[i + 1] != 'o')
                return false;
        return true;
    }
    case RK_L: return Same(rec, {0x11, 'I', 1, 1});
    case RK_MU: return Same(rec, {0x10, 0, 0, 1, 0x80, 1, 0, 0, 1});
    case RK_S: return Same(rec, {1, 'Q', 1, L});
    case RK_AS: return Same(rec, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    case RK_MD: return Same(rec, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0});
    case RK_PI: return Same(rec, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0});
    case RK_MX: return Same(rec, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, L, o, L, o});
    case RK_AR:
        return Same(rec, {0x10, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0, 0, 0, 0, 0x10, 0, 1, 0, 0, 0, 0, L, o, L, o, 0});
    default: return true;
    }
}

int BuildRecordFrame(CLadderProgram& p, RecordKind k, int n, float firmware, BYTE* f)
{
    BYTE* rec = p.Params.Record(RecordTable(k), n);
    if (!rec)
        return -1;
    switch (k) {
    case RK_T: {
        Out o = RecordFrame(f, k, n);
        o.C('0');
        o.Dig(rec[1] >> 4);
        o.Dig(rec[1]);
        o.Op3(rec[4], rec[5], rec[4] == ' ' && rec[5] == ' ');
        o.V4(rec[2], rec[3], rec[6]);
        o.S("00000");
        return o.Close(IDX_FWT);
    }
    case RK_C: {
        const int mode = rec[1] >> 4;
        Out o = RecordFrame(f, k, n);
        o.C('0');
        if (mode == 8) {
            o.C('8');
            o.S("I0");
            o.Dig(rec[1]);
            o.V4(rec[8], rec[9], p.Params.CounterExtra(n));
            o.V6(rec[2], rec[3], rec[6]);
            o.V6(rec[4], rec[5], rec[7]);
            return o.Close(IDX_FWC8);
        }
        o.Dig(mode);
        if (mode == 7) {
            o.S("I0");
            o.Dig(rec[1]);
        } else
            o.Op3(rec[4], rec[5], false);
        o.Op3(rec[6], rec[7], rec[6] == 0 || rec[6] == ' ');
        o.V6(rec[2], rec[3], rec[8]);
        return o.Close(IDX_FWC);
    }
    case RK_G: {
        Out o = RecordFrame(f, k, n);
        o.C('0');
        o.Dig(rec[1] >> 4);
        o.Hex(rec[1]);
        for (int in = 0; in < 2; ++in) {
            const BYTE kind = rec[6 + in], number = rec[4 + in];
            if (kind >= 0xA0) {
                o.C('1');
                o.Text4(KindCodeToOperandText((kind + 16) & 0xFF, number));
            } else {
                o.C('0');
                o.Bcd(kind);
                o.Bcd(number);
            }
        }
        o.V4(rec[2], rec[3], rec[8]);
        return o.Close(IDX_FWG);
    }
    case RK_R: {
        const int mode = rec[1] >> 4;
        auto weekday = [](BYTE b) { return b == 7 ? 0 : b; };
        Out o = RecordFrame(f, k, n);
        o.C('0');
        o.Dig(mode);
        if (mode == 3) {
            o.Bcd(rec[2]);
            o.Bcd(rec[3]);
        } else if (mode == 4) {
            o.S("000");
            o.Dig(weekday(rec[3]));
        } else {
            o.C('0');
            o.Dig(weekday(rec[2]));
            o.C('0');
            o.Dig(weekday(rec[3]));
        }
        o.Bcd(rec[4]);
        o.Bcd(rec[5]);
        if (mode == 4)
            o.S("00");
        else
            o.Bcd(rec[6]);
        o.Bcd(rec[7]);
        return o.Close(IDX_FWR);
    }
    case RK_H: {
        BYTE* screen = p.TextScreens[n];
        // NUL bytes become blanks, in the stored screen too, except the
        // second byte of a two-byte character.
        for (int i = 1; i < LAD_TEXT_SCREEN_SAVED; ++i)
            if (screen[i] == 0 && screen[i - 1] != 0xFF)
                screen[i] = ' ';
        BYTE text[LAD_TEXT_SCREEN_SAVED];
        std::memcpy(text, screen, sizeof text);
        // Relays up to 3.09 know no W and O fields: they travel as blanks.
        if (firmware < 3.095f)
            for (int i = 0; i < LAD_TEXT_SCREEN_SAVED - 1; ++i)
                if ((text[i] == 0xF0 || text[i] == 0xF1 || text[i] == 0xF2) && (text[i + 1] == 'W' || text[i + 1] == 'O'))
                    for (int j = i; j < i + 6 && j < LAD_TEXT_SCREEN_SAVED; ++j)
                        text[j] = ' ';
        Out o = RecordFrame(f, k, n);
        o.Dig(rec[1] >> 4);
        for (BYTE b : text)
            o.C(b);
        return o.Close(IDX_FWH);
    }
    case RK_P: {
        Out o = RecordFrame(f, k, n);
        if ((rec[1] >> 4) != 1) {
            o.C('2');
            o.Dig(n);
            if (rec[2] >= 0xA0) {
                o.C('1');
                o.Text4(RefCodeToOperandText(rec[2], rec[3], rec[4]));
            } else {
                o.C('0');
                o.Bcd(rec[3]);
                o.Bcd(rec[4]);
            }
            if (rec[5] >= 0xA0) {
                o.C('1');
                o.Text4(RefCodeToOperandText(rec[5], rec[6], rec[7]));
                o.C(' ');
            } else {
                o.C('0');
                o.Dig(rec[5]);
                o.Bcd(rec[6]);
                o.Bcd(rec[7]);
            }
            return o.Close(IDX_FWP);
        }
        o.Dig(rec[1] >> 4);
        o.Dig(n);
        o.Dig(rec[1]);
        for (int i = 50; i < 56; i += 2)
            o.Op3(rec[i], rec[i + 1], false);
        auto step = [&](const BYTE* v) {
            if (v[0] >= 0xA0) {
                o.C('1');
                o.Text4(RefCodeToOperandText(v[0], v[1], v[2]));
                o.C('0');
            } else {
                o.C('0');
                o.Dig(v[0]);
                o.Bcd(v[1]);
                o.Bcd(v[2]);
            }
        };
        for (int s = 0; s < 8; ++s) {
            step(rec + 5 + 6 * s);
            step(rec + 2 + 6 * s);
        }
        return o.Close(IDX_FWP1);
    }
    case RK_L: {
        Out o = RecordFrame(f, k, n);
        o.DigLowHigh(rec[1]);
        o.C(rec[2]);
        o.HexPair(rec[3]);
        o.HexPair(rec[4]);
        return o.Close(IDX_FWL);
    }
    case RK_MU: {
        Out o = RecordFrame(f, k, n);
        o.C('0');
        o.Hex(rec[1] >> 4);
        o.S("00");
        o.Hex(rec[8]);
        o.HexPair(rec[9]);
        if (rec[2] <= 15) {
            const int v = (rec[2] & 0x0F) * 10000 + BcdToInt(rec[3]) * 100 + BcdToInt(rec[4]);
            char t[8];
            std::snprintf(t, sizeof t, "%04X", v & 0xFFFF);
            o.C('1');
            o.S(t);
        } else {
            o.S("000");
            o.HexPair(rec[3]);
        }
        o.S("000");
        o.HexPair(rec[6]);
        return o.Close(IDX_GWMU);
    }
    case RK_S: {
        Out o(f, "FWS");
        o.S("01");
        o.Op3(rec[4], rec[5], false);
        o.Dig(rec[1]);
        o.C(rec[2]);
        o.HexPair(rec[3]);
        return o.Close(IDX_FWS);
    }
    case RK_AS:
    case RK_MD: {
        Out o = RecordFrame(f, k, n);
        o.W7(rec + 1);
        o.W7(rec + 4);
        o.W7(rec + 7);
        o.Marker(rec[10], rec[11]);
        return o.Close(IDX_GWASMD);
    }
    case RK_PI: {
        Out o = RecordFrame(f, k, n);
        o.Dig(rec[1]);
        o.W7(rec + 2);
        o.W7(rec + 5);
        for (int i = 8; i < 20; i += 3)
            o.W6(rec + i, ' ');
        o.Marker(rec[20], rec[21]);
        return o.Close(IDX_GWPI);
    }
    case RK_MX: {
        Out o = RecordFrame(f, k, n);
        o.Dig(rec[1]);
        o.Op3(rec[14], rec[15], false);
        o.Op3(rec[16], rec[17], false);
        for (int i = 2; i < 14; i += 3)
            o.W7(rec + i);
        return o.Close(IDX_GWMX);
    }
    case RK_AR: {
        Out o = RecordFrame(f, k, n);
        o.C('0' + (rec[1] >> 4) - 1);
        o.Op3(rec[23], rec[24], false);
        o.Op3(rec[25], rec[26], false);
        for (int i = 2; i < 11; i += 3)
            o.W7(rec + i);
        for (int i = 11; i < 20; i += 3)
            o.W6(rec + i, '0');
        o.W7(rec + 20);
        o.Marker(rec[27], rec[28]);
        return o.Close(IDX_GWAR);
    }
    default: return -1;
    }
}

int BuildRecordRequest(RecordKind k, int n, BYTE* f)
{
    static const int index[RK_COUNT] = {IDX_FRT, IDX_FRC, IDX_FRG, IDX_FRR, IDX_FRH, IDX_FRP, IDX_FRL, IDX_GRMU,
        IDX_FRS, IDX_GRASMD, IDX_GRASMD, IDX_GRPI, IDX_GRMX, IDX_GRAR};
    return BuildInstanceRequest(k, n, index, f);
}

void DecodeRecordReply(CLadderProgram& p, RecordKind k, int n, const BYTE* r)
{
    BYTE* rec = p.Params.Record(RecordTable(k), n);
    if (!rec)
        return;
    switch (k) {
    case RK_T:
        rec[1] = BYTE(D(r, 11) * 16 + D(r, 12));
        GetV4(r, 16, &rec[2], &rec[3], &rec[6]);
        GetOp3(r, 13, &rec[4], &rec[5]);
        break;
    case RK_C: {
        rec[1] = BYTE(D(r, 11) * 16);
        const int mode = D(r, 11);
        if (mode == 8) {
            GetV4(r, 15, &rec[8], &rec[9], &p.Params.CounterExtra(n));
            GetV6(r, 20, &rec[2], &rec[3], &rec[6]);
            GetV6(r, 27, &rec[4], &rec[5], &rec[7]);
            rec[1] = BYTE(rec[1] + D(r, 14));
        } else if (mode < 8) {
            if (mode == 7)
                rec[1] = BYTE(rec[1] + D(r, 14));
            GetV6(r, 18, &rec[2], &rec[3], &rec[8]);
            GetOp3(r, 12, &rec[4], &rec[5]);
            GetOp3(r, 15, &rec[6], &rec[7]);
        }
        break;
    }
    case RK_G: {
        // The option digit goes out as a hexadecimal digit; it comes back the same way.
        rec[1] = BYTE(D(r, 11) * 16 + (HexValue(r[12]) & 0x0F));
        GetV4(r, 23, &rec[2], &rec[3], &rec[8]);
        for (int in = 0; in < 2; ++in) {
            const int at = 13 + 5 * in;
            if (r[at] == '1') {
                const int code = OperandToKindCode8(reinterpret_cast<const char*>(r + at + 1)) + 0xF000;
                rec[6 + in] = BYTE(code >> 8);
                rec[4 + in] = BYTE(code);
            } else {
                rec[6 + in] = Pair(r, at + 1);
                rec[4 + in] = Pair(r, at + 3);
            }
        }
        break;
    }
    case RK_R: {
        rec[1] = BYTE(D(r, 11) * 16);
        GetClockValues(rec, r, 12, 13, 15, 16);
        break;
    }
    case RK_H: {
        rec[1] = BYTE(D(r, 10) * 16);
        BYTE* screen = p.TextScreens[n];
        for (int i = 0; i < LAD_TEXT_SCREEN_SAVED; ++i) {
            const BYTE c = r[11 + i];
            screen[i] = (c == 0 && r[10 + i] != 0xFF) ? BYTE(' ') : c;
        }
        break;
    }
    case RK_P:
        if (r[10] == '2') {
            rec[1] = BYTE(D(r, 10) * 16);
            rec[56] = 1;
            if (r[12] == '0') {
                rec[2] = 0;
                rec[3] = Pair(r, 13);
                rec[4] = Pair(r, 15);
            } else
                RefInto(r, 13, &rec[2], &rec[3], &rec[4]);
            if (r[17] == '0') {
                rec[5] = BYTE(D(r, 18));
                rec[6] = Pair(r, 19);
                rec[7] = Pair(r, 21);
            } else
                RefInto(r, 18, &rec[5], &rec[6], &rec[7]);
        } else {
            rec[1] = BYTE(r[12] - 32);
            rec[56] = BYTE(D(r, 11));
            for (int i = 0; i < 3; ++i)
                GetOp3(r, 13 + 3 * i, &rec[50 + 2 * i], &rec[51 + 2 * i]);
            auto step = [&](int at, BYTE* v) {
                if (r[at] == '0') {
                    v[0] = BYTE(D(r, at + 1));
                    v[1] = Pair(r, at + 2);
                    v[2] = Pair(r, at + 4);
                } else
                    RefInto(r, at + 1, &v[0], &v[1], &v[2]);
            };
            for (int s = 0; s < 8; ++s) {
                step(22 + 12 * s, rec + 5 + 6 * s);
                step(28 + 12 * s, rec + 2 + 6 * s);
            }
        }
        break;
    case RK_L:
        rec[1] = BYTE(D(r, 11) * 16 + D(r, 10));
        rec[2] = r[12];
        rec[3] = BYTE(D(r, 14));
        rec[4] = BYTE(D(r, 15) * 16 + D(r, 16));
        break;
    case RK_MU: {
        rec[1] = BYTE(HexValue(r[12]) * 16);
        rec[8] = BYTE(HexValue(r[15]));
        rec[9] = HexPairAt(r, 16);
        if (r[18] == '1') {
            int v = 0;
            for (int i = 0; i < 4; ++i)
                v = v * 16 + (HexValue(r[19 + i]) & 0x0F);
            auto bcd = [](int x) { return BYTE((x / 10) * 16 + x % 10); };
            rec[2] = BYTE(v / 10000);
            rec[3] = bcd(v % 10000 / 100);
            rec[4] = bcd(v % 100);
        } else {
            rec[2] = 0x80;
            rec[3] = HexPairAt(r, 21);
            rec[4] = 0;
        }
        rec[6] = HexPairAt(r, 26);
        break;
    }
    case RK_S:
        rec[1] = BYTE(D(r, 13));
        rec[2] = r[14];
        rec[3] = HexPairAt(r, 15);
        GetOp3(r, 10, &rec[4], &rec[5]);
        break;
    case RK_AS:
    case RK_MD:
        GetW7(r, 11, rec + 1);
        GetW7(r, 18, rec + 4);
        GetW7(r, 25, rec + 7);
        GetMarker(r, 32, &rec[10], &rec[11]);
        break;
    case RK_PI:
        rec[1] = BYTE(0x10 + (HexValue(r[11]) & 0x0F));
        GetW7(r, 12, rec + 2);
        GetW7(r, 19, rec + 5);
        for (int i = 0; i < 4; ++i)
            GetW6(r, 26 + 6 * i, rec + 8 + 3 * i);
        GetMarker(r, 50, &rec[20], &rec[21]);
        break;
    case RK_MX:
        rec[1] = BYTE(0x10 + (HexValue(r[11]) & 0x0F));
        GetOp3(r, 12, &rec[14], &rec[15]);
        GetOp3(r, 15, &rec[16], &rec[17]);
        for (int i = 0; i < 4; ++i)
            GetW7(r, 18 + 7 * i, rec + 2 + 3 * i);
        break;
    case RK_AR:
        rec[1] = BYTE(((HexValue(r[11]) & 0x0F) + 1) * 16);
        GetOp3(r, 12, &rec[23], &rec[24]);
        GetOp3(r, 15, &rec[25], &rec[26]);
        for (int i = 0; i < 3; ++i)
            GetW7(r, 18 + 7 * i, rec + 2 + 3 * i);
        for (int i = 0; i < 3; ++i)
            GetW6(r, 39 + 6 * i, rec + 11 + 3 * i);
        GetW7(r, 57, rec + 20);
        GetMarker(r, 64, &rec[27], &rec[28]);
        break;
    default: break;
    }
}

// ---- Analog channels -------------------------------------------------------------------

bool AnalogChannelAtDefault(const CLadderProgram& p, int channel)
{
    const BYTE* rec = p.Params.Record(PT_ANALOG, channel);
    return !rec || Same(rec, {0, 0x10, 0, 0});
}

int BuildAnalogFrame(const CLadderProgram& p, int channel, BYTE* f)
{
    const BYTE* rec = p.Params.Record(PT_ANALOG, channel);
    Out o(f, "AW");
    o.Hex(channel);
    o.Dig(rec[1]);
    o.Bcd(rec[2]);
    o.C(rec[3] == 0x10 ? '-' : '+');
    o.Bcd(rec[4]);
    return o.Close(IDX_AW);
}

int BuildAnalogRequest(int channel, BYTE* f)
{
    Out o(f, "AR");
    o.Hex(channel);
    return o.Close(IDX_AR);
}

void DecodeAnalogReply(CLadderProgram& p, int channel, const BYTE* r)
{
    BYTE* rec = p.Params.Record(PT_ANALOG, channel);
    if (!rec)
        return;
    rec[1] = BYTE(D(r, 7));
    rec[2] = Pair(r, 8);
    rec[3] = r[10] == '-' ? 0x10 : 0;
    rec[4] = Pair(r, 11);
}

void ResetAnalogChannel(CLadderProgram& p, int channel)
{
    if (BYTE* rec = p.Params.Record(PT_ANALOG, channel)) {
        rec[1] = 0;
        rec[2] = 0x10;
        rec[3] = 0;
        rec[4] = 0;
    }
}

// ---- Data registers, holding registers, analog outputs -----------------------------

bool DataRegisterZero(const CLadderProgram& p, int reg)
{
    const BYTE* rec = p.Params.Record(PT_DR, reg);
    return !rec || (rec[1] == 0 && rec[2] == 0 && rec[3] == 0);
}

int BuildDataRegisterFrame(const CLadderProgram& p, int reg, BYTE* f)
{
    Out o(f, "GWDR");
    o.Instance(reg);
    o.W7(p.Params.Record(PT_DR, reg) + 1);
    return o.Close(IDX_GWDR);
}

int BuildDataRegisterRequest(int first, BYTE* f)
{
    Out o(f, "PRDR");
    o.Instance(first);
    o.S("10");
    return o.Close(IDX_PRDR);
}

void DecodeDataRegisterReply(CLadderProgram& p, const BYTE* r)
{
    const int first = HexPairAt(r, 9);
    for (int k = 0; k < 16; ++k)
        if (BYTE* rec = p.Params.Record(PT_DR, first + k))
            GetW7(r, 13 + 7 * k, rec + 1);
}

int BuildHoldingFrame(const CLadderProgram& p, int first, BYTE* f)
{
    Out o(f, "HWDR");
    o.HexPair(BYTE(first));
    o.S("04");
    for (int k = 0; k < 4; ++k) {
        const int i = first + k - 0xD0;
        const int v = i >= 0 && i < LAD_HOLDING_REGISTERS ? p.HoldingRegister(i) : 0;
        char t[16];
        const int len = std::snprintf(t, sizeof t, "%.5d", v);
        o.C(v < 0 ? '-' : '0');
        o.S(t + (len > 5 ? len - 5 : 0));
    }
    return o.Close(IDX_HWDR);
}

int BuildHoldingRequest(int first, BYTE* f)
{
    Out o(f, "HRDR");
    o.HexPair(BYTE(first));
    o.S("04");
    return o.Close(IDX_HRDR);
}

void DecodeHoldingReply(CLadderProgram& p, const BYTE* r)
{
    const int first = HexPairAt(r, 9);
    for (int k = 0; k < 4; ++k) {
        const int i = first + k - 0xD0;
        if (i < 0 || i >= LAD_HOLDING_REGISTERS)
            continue;
        int v = 0;
        for (int d = 0; d < 5; ++d)
            v = v * 10 + (D(r, 14 + 6 * k + d) & 0x0F) % 10;
        p.HoldingRegister(i) = r[13 + 6 * k] == '-' ? -v : v;
    }
}

bool AnalogOutputsZero(const CLadderProgram& p)
{
    for (int n = 1; n <= 4; ++n) {
        const BYTE* rec = p.Params.Record(PT_AQ, n);
        if (rec[1] || rec[2] || rec[3])
            return false;
    }
    return true;
}

int BuildAnalogOutputFrame(const CLadderProgram& p, BYTE* f)
{
    Out o(f, "PWAQ");
    o.S("0104");
    for (int n = 1; n <= 4; ++n)
        o.W7(p.Params.Record(PT_AQ, n) + 1);
    return o.Close(IDX_PWAQ);
}

int BuildAnalogOutputRequest(BYTE* f) { return BuildPlainFrame(f, "PRAQ0104", IDX_PRAQ); }

void DecodeAnalogOutputReply(CLadderProgram& p, const BYTE* r)
{
    for (int n = 1; n <= 4; ++n)
        GetW7(r, 13 + 7 * (n - 1), p.Params.Record(PT_AQ, n) + 1);
}

// ---- User glyphs ------------------------------------------------------------------

int BuildGlyphFrame(const CLadderProgram& p, int glyph, BYTE* f)
{
    Out o(f, "UW");
    o.HexPair(BYTE(glyph + 5));
    char hex[64];
    GlyphToPageHex(p.UserGlyphs[glyph], hex);
    for (char c : hex)
        o.C(c);
    return o.Close(IDX_UW);
}

int BuildGlyphRequest(int glyph, BYTE* f)
{
    Out o(f, "UR");
    o.HexPair(BYTE(glyph + 5));
    return o.Close(IDX_UR);
}

void DecodeGlyphReply(CLadderProgram& p, int glyph, const BYTE* r)
{
    if (glyph >= 0 && glyph < LAD_USER_GLYPHS)
        TransposeGlyph(reinterpret_cast<const char*>(r + 9), p.UserGlyphs[glyph]);
}

} // namespace lad
