// The printed parameter table: which blocks it lists and in what order, how
// they are split into pages, and the drawing of one table page.
#include "fbd/print/diagramprint.h"
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/operandcode.h"

#include <algorithm>
#include <cstdlib>

namespace {


// Per paper: row height in yu, columns 2 and 3 in xu, font in tenths of a
// point (times the scale).
struct TableGeometry {
    int rowHeight, col2, col3, fontTenths;
};
// Indexed directly by m.paper in PrintParamTable, so the entries must stand in the order of
// PrintPaperKind (A4 = 0, A3 = 1, A5 = 2), and a new paper needs an entry here as well.
constexpr TableGeometry kTableGeometry[3] = {
    {7, 22, 230, 80},   // A4
    {10, 30, 330, 100}, // A3
    {4, 14, 130, 60},   // A5
};

// The comparison is strict, so the listed blocks fill at most 22 rows. Row 0 is the header, so
// they stand in rows 1 to 22 and the last rule falls on lineY(23).
constexpr int kRowsPerPage = 23;       // a block that would reach this row starts a new page
// Shared by ParamRowsOf, which counts the label rows, and PrintParamTable, which cuts the label
// into them. Both must use the same width, or the page plan no longer fits the drawing.
constexpr int kLabelRowChars = 60;

// Mode texts by mode (string ids).
constexpr UINT kTimerModeText[8] = {61566, 61447, 61448, 61449, 61450, 61451, 61452, 62324};
constexpr UINT kCounterModeText[9] = {61453, 61454, 61455, 61456, 62100, 62101, 61553, 61552, 62324};
// Modes 1 and 2 share one text; ParamTextsOf tells them apart by the parameter row, where mode 2
// prints dates.
constexpr UINT kRtcModeText[5] = {61999, 61458, 61458, 62317, 62325};
constexpr UINT kCompareModeText[8] = {61459, 61460, 61461, 61462, 61463, 61464, 61465, 62358};
constexpr UINT kWeekdayText[7] = {61483, 61484, 61485, 61486, 61487, 61488, 61489};
constexpr UINT IDS_SECONDS = 61471;
constexpr UINT IDS_MINUTES = 61479;

// N comes from the table itself, so each mode table has its own bound. A mode below zero or past
// the end gives an empty string, and the caller's brackets then stay empty.
template <std::size_t N>
CString ModeText(const UINT (&table)[N], int mode)
{
    return mode >= 0 && std::size_t(mode) < N ? PrintText(table[mode]) : CString();
}

// "%f" of a value cut to n characters.
CString Cut(float v, int n)
{
    CString t;
    // "%f" writes six decimals and Left cuts without rounding: 9.996 becomes "9.996000" and, with
    // n = 4, prints as "9.99".
    t.Format("%f", double(v));
    return t.Left(n);
}

// A preset time in the unit of its time base, with the unit.
CString TimeText(float value, int base)
{
    CString t;
    switch (base) {
    // The lengths count the decimal point. Base 0 keeps two decimals below 100 (9.5 gives "9.50",
    // 12.34 gives "12.34"); base 1 drops to one decimal from 10 on (12.5 gives "12.5", 123.4 gives
    // "123.4"). Other bases print the whole part only.
    case 0: t = Cut(value, value < 10 ? 4 : 5); break;
    case 1: t = Cut(value, value < 100 ? 4 : 5); break;
    default: t.Format("%d", int(value)); break;
    }
    // Only base 3 is in minutes; every other value, an unknown one included, gets the seconds
    // text.
    return t + PrintText(base == 3 ? IDS_MINUTES : IDS_SECONDS);
}

// A PWM parameter: constant, V, analog input, AT, AQ or a block's output.
CString OperandText(int kind, int number)
{
    CString t;
    // Operand numbers are hexadecimal with at least two digits, while block numbers are decimal
    // with three: V 10 prints as "V0A", block 10 as "B010". An unknown kind gives an empty text.
    switch (kind) {
    case OCK_CONSTANT: t.Format("%d", number); break;
    case OCK_V: t.Format("V%.2X", number); break;
    case OCK_AI: t.Format("A%.2X", number); break;
    case OCK_AT: t.Format("AT%.2X", number); break;
    case OCK_AQ: t.Format("AQ%.2X", number); break;
    case OCK_BLOCK: t.Format("B%.3d", number); break;
    default: break;
    }
    return t;
}

// Two digits are a minimum, not a limit: 10 gives "0A" and 256 gives "100". OperandBlockName
// builds its lookup names with this, so changing the format would also stop blocks from being
// found.
CString Hex2(int n)
{
    CString t;
    t.Format("%.2X", n);
    return t;
}

CString Dec(int n)
{
    CString t;
    t.Format("%d", n);
    return t;
}

// Function texts of the kinds without parameters of their own.
struct PlainKind {
    int type;
    const char* text;
};
// ParamTextsOf searches this table before its switch and returns on a match, so a type entered
// here never reaches a case of its own there.
constexpr PlainKind kPlainKinds[] = {
    {BT_INPUT, "Input:"},   {BT_AINPUT, "Ainput:"}, {BT_HSINPUT, "HSInput:"}, {BT_OUTPUT, "Output:"},
    {BT_X, "X:"},           {BT_Y, "Y:"},           {BT_MARKER, "Marker:"},   {BT_N, "N :"},
    {BT_LINK, "Link:"},     {BT_HIGH, "High:"},     {BT_LOW, "Low:"},         {BT_PULSE, "Pulse:"},
    {BT_RS, "RS:"},         {BT_AND, "And:"},       {BT_ANDEDGE, "AndE:"},    {BT_NAND, "Nand:"},
    {BT_NANDEDGE, "NandE:"}, {BT_OR, "OR:"},        {BT_NOR, "NOR:"},         {BT_XOR, "XOR:"},
    {BT_NOT, "NOT"},        {BT_Z, "Z:"},           {BT_V, "VInput:"},
    {BT_DIF, "Rising edge D:"}, {BT_DDIF, "Falling edge d:"},
};

// AS and MD: the name and number, then "V1:" .. "V3:" with the three values.
template <class T>
void ThreeValues(CDiagramPrintJob::ParamText& t, const CString& name, const T& block)
{
    const int number = block.m_nNumber;
    const int values[3] = {block.m_nValue1, block.m_nValue2, block.m_nValue3};
    t.function = name + ":" + Hex2(number);
    // Gives "V1:" to "V3:" in three rows, the number ParamRowsOf reserves for AS and MD.
    for (int i = 0; i < 3; ++i) t.params.push_back("V" + Dec(i + 1) + ":" + Dec(values[i]));
}

} // namespace

// ---------------------------------------------------------------- order and pages

CString CDiagramPrintJob::OperandBlockName(int kind, int number)
{
    // The result must equal the block's m_strName character for character, because FindNamedBlock
    // compares whole names: BT_INPUT with number 10 gives "I0A". A kind without a prefix yields
    // the bare number.
    const char* prefix = "";
    switch (kind) {
    case BT_INPUT: prefix = "I"; break;
    case BT_AINPUT: prefix = "Ai"; break;
    case BT_HSINPUT: prefix = "HS-I"; break;
    case BT_OUTPUT: prefix = "Q"; break;
    case BT_X: prefix = "X"; break;
    case BT_Y: prefix = "Y"; break;
    case BT_MARKER: prefix = "M"; break;
    case BT_N: prefix = "N"; break;
    case BT_HMI: prefix = "H"; break;
    case BT_PWM: prefix = "P"; break;
    case BT_SHIFT: prefix = "S"; break;
    case BT_LINK: prefix = "L"; break;
    case BT_Z: prefix = "Z"; break;
    case BT_V: prefix = "V"; break;
    case BT_AT: prefix = "AT"; break;
    case BT_AQ: prefix = "AQ"; break;
    default: break;
    }
    return CString(prefix) + Hex2(number);
}

// Returns the position of the first block with exactly this name, or -1. Split points are passed
// over. The position is an index into m_BlockList, so it holds only as long as that list keeps its
// order.
int CDiagramPrintJob::FindNamedBlock(const CString& name) const
{
    if (!Model) return -1;
    const CBlockList& list = Model->m_BlockList;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CItemBase* b = list.GetAt(i);
        if (b && b->m_nType != BT_SPLIT && b->m_strName == name) return i;
    }
    return -1;
}

// Collects the table's blocks by looking up the names they can have, so a block whose name fits
// none of the three patterns below is not listed. It appends to ParamPrintOrder without clearing
// it, so the list must be empty beforehand or blocks appear twice.
void CDiagramPrintJob::BuildParamPrintOrder()
{
    if (!Model) return;
    const CParamTableCounts& n = Counts;
    // Operand blocks, kind by kind, numbers up to the model's count.
    const std::pair<int, int> kinds[] = {
        {BT_INPUT, n.Input}, {BT_AINPUT, n.AnalogInput}, {BT_V, n.AnalogInput}, {BT_AT, n.At},
        {BT_HSINPUT, n.Input}, {BT_OUTPUT, n.Output}, {BT_X, n.X}, {BT_Z, n.Z}, {BT_Y, n.Y}, {BT_LINK, n.L},
        {BT_HMI, n.H}, {BT_MARKER, n.Marker}, {BT_N, n.NMarker}, {BT_AQ, n.Aq}, {BT_PWM, n.Pwm},
        {BT_SHIFT, n.Shift},
    };
    for (const auto& [kind, count] : kinds)
        for (int i = 1; i <= count; ++i) {
            // Gaps in the numbering are normal: a name that no block carries is skipped, and a
            // count of zero leaves out the whole kind.
            int at = FindNamedBlock(OperandBlockName(kind, i));
            if (at >= 0) ParamPrintOrder.push_back(at);
        }
    // Constant blocks "High.." then "Low..", by the number their names end with.
    for (const char* prefix : {"High", "Low"}) {
        // These blocks have no count to run through, so the block list is searched for names
        // starting with the prefix and the matches are sorted afterwards.
        std::vector<std::pair<int, CString>> found;
        const CBlockList& list = Model->m_BlockList;
        for (int i = 0; i < list.GetCount(); ++i) {
            const CItemBase* b = list.GetAt(i);
            if (!b || b->m_nType == BT_SPLIT || b->m_strName.Find(prefix) != 0) continue;
            // The last two characters are read as a decimal number, so "High02" sorts before
            // "High10". A tail that doesn't start with a digit counts as 0, and the stable sort
            // keeps equal numbers in block list order.
            CString tail = b->m_strName.Right(2);
            found.push_back({std::atoi(tail.GetString()), b->m_strName});
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& f : found) {
            // The lookup goes by name, so two blocks of the same name both lead to the first one;
            // the search through ParamPrintOrder keeps that one from being listed twice.
            int at = FindNamedBlock(f.second);
            if (at >= 0 && std::find(ParamPrintOrder.begin(), ParamPrintOrder.end(), at) == ParamPrintOrder.end())
                ParamPrintOrder.push_back(at);
        }
    }
    // Numbered blocks B001 up to the block limit minus one.
    for (int i = 1; i < BlockLimit; ++i) {
        CString name;
        // Decimal here, unlike the operand names: the default limit of 260 covers B001 to B259.
        name.Format("B%.3d", i);
        int at = FindNamedBlock(name);
        if (at >= 0) ParamPrintOrder.push_back(at);
    }
}

// Must reserve at least as many rows as PrintParamTable draws, since the drawing itself has no
// page break. The base rows therefore follow the number of params ParamTextsOf can return; a kind
// given more rows there needs a case here. PWM reserves eight rows in every mode, although only
// mode 1 fills them.
int CDiagramPrintJob::ParamRowsOf(const CItemBase* b)
{
    if (!b) return 1;
    int base = 1;
    switch (b->m_nType) {
    case BT_PWM: base = 8; break;
    case BT_AS: case BT_MD: case BT_MU: base = 3; break;
    case BT_PID: base = 6; break;
    case BT_MX: base = 4; break;
    case BT_AR: base = 7; break;
    default: break;
    }
    int len = b->m_strLabel.GetLength();
    // A label of 59 characters takes one row and one of 61 takes two. At exactly 60 the formula
    // gives two where one is drawn, so the count can be a row too high but not too low.
    return base + (len == 0 ? 0 : len / kLabelRowChars + 1);
}

// Fills pages in print order and stores the position of each page's last block. Blocks of 10, 10
// and 3 rows give the ends 1 and 2: the third would bring the total to 23, so it opens page two.
// Like the print order, ParamPageEnds is appended to and must start empty. An empty order gives no
// page.
void CDiagramPrintJob::PaginateParamTable()
{
    if (!Model || ParamPrintOrder.empty()) return;
    int total = 0;
    const int count = int(ParamPrintOrder.size());
    for (int pos = 0; pos < count; ++pos) {
        int rows = ParamRowsOf(Model->m_BlockList.GetAt(ParamPrintOrder[std::size_t(pos)]));
        if (total + rows < kRowsPerPage) {
            total += rows;
        } else {
            // A block never splits: it starts the next page. (A first block
            // too tall for any page still gets a page of its own.)
            if (pos > 0 && (ParamPageEnds.empty() || ParamPageEnds.back() != pos - 1))
                ParamPageEnds.push_back(pos - 1);
            // The block that didn't fit is the first on the new page, so the count restarts with
            // its rows rather than at zero.
            total = rows;
        }
    }
    // The loop closes a page only when a later block overflows it, so the last page is closed
    // here.
    ParamPageEnds.push_back(count - 1);
}

// ---------------------------------------------------------------- texts

CDiagramPrintJob::ParamText CDiagramPrintJob::ParamTextsOf(const CItemBase* b)
{
    // A null block returns this empty text with its default columns.
    ParamText t;
    if (!b) return t;
    for (const PlainKind& k : kPlainKinds)
        if (k.type == b->m_nType) {
            t.function = k.text;
            return t;
        }
    // The type selects the case and the dynamic_cast must agree with it; if the object is of
    // another class, the texts stay empty and the block still gets its row with name and label.
    switch (b->m_nType) {
    case BT_HMI:
        if (auto* h = dynamic_cast<const CHMI*>(b))
            t.function = CString("H(Output type: ") + (h->m_nNoDisplay ? "No display" : "Display") + ")";
        break;
    case BT_PWM:
        if (auto* w = dynamic_cast<const CPWM*>(b)) {
            t.function = PrintText(w->m_nMode == 1 ? 62382 : 62381);
            if (w->m_nMode == 1) {
                for (int i = 0; i < 8; ++i) {
                    // The first operand is padded to six characters so that the second starts at
                    // the same character in each row: "B012" becomes "B012" and two blanks.
                    CString pe = OperandText(w->m_nPeriodKind[i], w->m_nPeriod[i]);
                    while (pe.GetLength() < 6) pe += ' ';
                    CString row;
                    row.Format("pwm%d: ", i + 1);
                    t.params.push_back(row + pe + OperandText(w->m_nWidthKind[i], w->m_nWidth[i]));
                }
            } else {
                // Outside mode 1 only the first entry of each array is used.
                t.params.push_back("PE=" + OperandText(w->m_nPeriodKind[0], w->m_nPeriod[0]));
                t.params.push_back("PH=" + OperandText(w->m_nWidthKind[0], w->m_nWidth[0]));
            }
        }
        break;
    case BT_SHIFT:
        if (auto* s = dynamic_cast<const CShift*>(b)) {
            static const char* const kKinds[4] = {"Q", "Y", "M", "N"};
            t.function = "S:";
            // A target outside 0 to 3 leaves the letter blank, and the count is still printed.
            t.params.push_back(CString(s->m_nTarget >= 0 && s->m_nTarget < 4 ? kKinds[s->m_nTarget] : "") + "  " +
                               Dec(s->m_nCount));
        }
        break;
    case BT_TIMER:
        if (auto* tm = dynamic_cast<const CTimer*>(b)) {
            t.function = "Timer(" + ModeText(kTimerModeText, tm->m_nMode) + "):";
            t.functionColumn = 1;
            t.params.push_back(TimeText(tm->m_fPreset1, tm->m_nTimeBase1));
            // The second time is kept out of params because it is drawn on the first row, further
            // right; as a param it would take a second row that ParamRowsOf doesn't reserve for
            // timers.
            if (tm->m_nMode == 6) t.extra = TimeText(tm->m_fPreset2, tm->m_nTimeBase2);
        }
        break;
    case BT_COUNTER:
        if (auto* c = dynamic_cast<const CCounter*>(b)) {
            t.function = "Counter(" + ModeText(kCounterModeText, c->m_nMode) + "):";
            t.functionColumn = 1;
            t.paramColumn = 1;
            // Mode 7 puts its time and both limits in one row, for instance "2.50S  100  50"; the
            // longer cut from 10 on keeps two decimals ("12.50"). Other modes print the preset
            // alone.
            if (c->m_nMode == 7)
                t.params.push_back(Cut(c->m_fFixedTime, c->m_fFixedTime >= 10 ? 5 : 4) + "S  " + Dec(c->m_nUpper) +
                                   "  " + Dec(c->m_nLower));
            else
                t.params.push_back(Dec(c->m_nPreset));
        }
        break;
    case BT_RTC:
        if (auto* r = dynamic_cast<const CRTC*>(b)) {
            t.function = "RTC(" + ModeText(kRtcModeText, r->m_nMode) + ")";
            CString p;
            // Mode 2 prints a year range with month.day pairs, every other mode a weekday range
            // with hour:minute pairs. The weekday strings are temporaries that live until the
            // Format call ends, so their pointers stay valid for it.
            if (r->m_nMode == 2)
                p.Format("%s-%s  %d.%d  %d.%d", r->m_strOnYear.GetString(), r->m_strOffYear.GetString(), r->m_nOnMonth,
                         r->m_nOnDay, r->m_nOffMonth, r->m_nOffDay);
            else
                p.Format("%s-%s  %d:%d  %d:%d", ModeText(kWeekdayText, r->m_nOnWeekday).GetString(),
                         ModeText(kWeekdayText, r->m_nOffWeekday).GetString(), r->m_nOnHour, r->m_nOnMinute,
                         r->m_nOffHour, r->m_nOffMinute);
            t.params.push_back(p);
        }
        break;
    case BT_COMPARE:
        if (auto* g = dynamic_cast<const CAnalogCompare*>(b)) {
            t.function = "Analog(" + ModeText(kCompareModeText, g->m_nMode) + "):";
            t.params.push_back(Cut(g->m_fRefValue, 4) + "V");
        }
        break;
    case BT_AT: t.function = PrintText(62354) + ":"; break;
    case BT_AQ: t.function = PrintText(62355) + ":"; break;
    case BT_DR:
        if (auto* d = dynamic_cast<const CDR*>(b)) {
            t.function = PrintText(62356) + ":" + Hex2(d->m_nNumber);
            CString v;
            // Pads with zeros to six digits: 42 prints as "000042".
            v.Format("%.6d", d->m_nPreset);
            t.params.push_back(v);
        }
        break;
    case BT_AS:
        if (auto* a = dynamic_cast<const CAS*>(b)) ThreeValues(t, PrintText(62374), *a);
        break;
    case BT_MD:
        if (auto* a = dynamic_cast<const CMD*>(b)) ThreeValues(t, PrintText(62375), *a);
        break;
    case BT_PID:
        if (auto* p = dynamic_cast<const CPID*>(b)) {
            t.function = PrintText(62376) + ":" + Hex2(p->m_nNumber);
            // The order is tied to the string ids: value i gets the text 62395 + i, so the two
            // must be changed together.
            const int values[6] = {p->m_nSV, p->m_nPV, p->m_nTs, p->m_nKp, p->m_nTi, p->m_nTd};
            for (int i = 0; i < 6; ++i) t.params.push_back(PrintText(62395 + UINT(i)) + ":" + Dec(values[i]));
        }
        break;
    case BT_MX:
        if (auto* x = dynamic_cast<const CMX*>(b)) {
            t.function = PrintText(62377) + ":" + Hex2(x->m_nNumber);
            const int values[4] = {x->m_nValue1, x->m_nValue2, x->m_nValue3, x->m_nValue4};
            for (int i = 0; i < 4; ++i) t.params.push_back("V" + Dec(i + 1) + ":" + Dec(values[i]));
        }
        break;
    case BT_AR:
        if (auto* a = dynamic_cast<const CAR*>(b)) {
            t.function = PrintText(62378) + ":" + Hex2(a->m_nNumber);
            CString gain;
            // Rounded to two decimals by Format, unlike the values that go through Cut.
            gain.Format("%.2f", double(a->m_fGain));
            t.params.push_back(PrintText(62402) + "1:" + Dec(a->m_nLevel1));
            t.params.push_back(PrintText(62402) + "2:" + Dec(a->m_nLevel2));
            t.params.push_back(PrintText(62403) + ":" + Dec(a->m_nMaxLevel));
            t.params.push_back(PrintText(62404) + ":" + Dec(a->m_nStartLevel));
            t.params.push_back(PrintText(62405) + ":" + Dec(a->m_nRate));
            t.params.push_back(PrintText(62406) + ":" + gain);
            t.params.push_back(PrintText(62407) + ":" + Dec(a->m_nOffset));
        }
        break;
    case BT_MU:
        if (auto* u = dynamic_cast<const CMU*>(b)) {
            t.function = PrintText(62425) + ":" + Hex2(u->m_nNumber);
            CString v;
            v.Format("%X", u->m_nAddress);
            t.params.push_back("ID:" + Hex2(u->m_nSlaveId));
            t.params.push_back(PrintText(62423) + v);
            t.params.push_back(PrintText(62424) + "DR" + Hex2(u->m_nDataReg));
        }
        break;
    case BT_BL:
        if (auto* l = dynamic_cast<const CBL*>(b)) {
            t.function = PrintText(62426);
            CString v;
            v.Format("%.4X", l->m_nTable);
            t.params.push_back(v);
        }
        break;
    default: break;
    }
    return t;
}

// ---------------------------------------------------------------- one page

void CDiagramPrintJob::PrintParamTable(CDC* pDC, int first, int last, const CPrintPageMetrics& m)
{
    // first and last are positions in ParamPrintOrder, both included, not block indices. The range
    // should be one page from PaginateParamTable, because the rows simply run on downwards.
    if (!Model) return;
    const TableGeometry& g = kTableGeometry[m.paper];
    const CRect& rc = m.rect;
    const float xu = m.xu, yu = m.yu;
    const int mx = int(m.mx), my = int(m.my);
    const float top = float(rc.top + my);
    // Each line is computed from its row number instead of being added up, so rounding to whole
    // device units doesn't build up down the page. With an A4 row height of 7 and yu = 4, row 3
    // lies 84 units below the top.
    auto lineY = [&](int row) { return int(top + float(row * g.rowHeight) * yu); };
    auto textY = [&](int row) { return lineY(row) + int(3.3333f * m.s); };
    auto colX = [&](float col) { return int(float(mx) + col * xu); };

    CFont font;
    CreatePrintPointFont(font, int(float(g.fontTenths) * m.s));
    CFont* oldFont = pDC->SelectObject(&font);
    CPen pen(PS_SOLID, PrintLineWidth(pDC, 1), RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));

    // Draws both column lines from the table's top down to the given bottom. It runs again after
    // each block, so the columns end exactly at the last block's rule.
    auto columnLines = [&](int bottom) {
        for (int col : {g.col2, g.col3}) {
            pDC->MoveTo(colX(float(col)), int(top));
            pDC->LineTo(colX(float(col)), bottom);
        }
    };
    // Header.
    pDC->MoveTo(mx, lineY(1));
    pDC->LineTo(rc.right - mx, lineY(1));
    columnLines(lineY(1));
    pDC->TextOut(colX(2), textY(0), PrintText(62195));
    pDC->TextOut(colX(60), textY(0), PrintText(62196));
    pDC->TextOut(colX(float(g.col3 + 5)), textY(0), PrintText(62197));

    int row = 1;
    // Both ends are clamped to the list, so a range reaching past it draws only the positions that
    // exist.
    for (int pos = std::max(first, 0); pos <= last && pos < int(ParamPrintOrder.size()); ++pos) {
        const CItemBase* b = Model->m_BlockList.GetAt(ParamPrintOrder[std::size_t(pos)]);
        if (!b) continue;
        ParamText t = ParamTextsOf(b);
        pDC->TextOut(colX(2), textY(row), b->m_strName);
        pDC->TextOut(colX(float(g.col2 + t.functionColumn)), textY(row), t.function);
        for (std::size_t i = 0; i < t.params.size(); ++i)
            pDC->TextOut(colX(float(g.col3 + t.paramColumn)), textY(row + int(i)), t.params[i]);
        if (!t.extra.IsEmpty()) pDC->TextOut(colX(float(g.col3 + 32)), textY(row), t.extra);
        // A block without parameters still takes one row for its name and function. The label
        // starts below the parameters: a PID block with a 70-character label takes six rows plus
        // two, the eight that ParamRowsOf counts.
        int next = row + std::max<int>(1, int(t.params.size()));
        // The label: 60 characters a row.
        const CString& label = b->m_strLabel;
        // An empty label skips the loop and adds no row. Each piece moves next on, so it ends at
        // the row where the next block starts.
        for (int at = 0; at < label.GetLength(); at += kLabelRowChars)
            pDC->TextOut(colX(float(g.col2 + 2)), textY(next++), label.Mid(at, kLabelRowChars));
        pDC->MoveTo(mx, lineY(next));
        pDC->LineTo(rc.right - mx, lineY(next));
        columnLines(lineY(next));
        row = next;
    }
    // The pen and font are locals, and GDI objects must not be deleted while selected, so the old
    // ones go back before the destructors run.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldFont);
}
