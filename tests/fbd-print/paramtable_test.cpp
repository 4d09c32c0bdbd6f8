// The printed parameter table: which blocks it lists, their order, the page
// breaks and the texts of the parameters.
#include "tests/fbd-print/print_fixture.h"
#include "fbd/model/operandcode.h"

using namespace printtest;

namespace {
// The print order holds positions in the block list, not blocks, so the names are right only while
// the list stays as it was when the order was built.
std::vector<CString> ListedNames(CVorloPCView* view)
{
    std::vector<CString> names;
    for (int i : ParamPrintOrder)
        names.push_back(view->Diagram().m_BlockList.GetAt(i)->m_strName);
    return names;
}
} // namespace

// Eleven blocks are placed and nine come back. High03 is placed before High01 and High02 yet
// listed after them, so the order within a kind comes from the name, not from the placing.
TEST_F(PrintTest, TableListsOperandsByKindThenConstantsThenNumberedBlocks)
{
    view->FillPrintJob();
    CParamTableCounts& n = view->Printing().Job().Counts;
    // Replaced after FillPrintJob, so that the limits in the job are the ones set here when the
    // order is built.
    n = CParamTableCounts{};
    n.Input = 8;
    n.Output = 8;
    n.Marker = 4;
    // Placed out of order; Q0F lies beyond the model's 8 outputs and the
    // split point is never listed.
    Place(BT_HIGH, "High03", 10, 10);
    Place(BT_AND, "B010", 10, 10);
    Place(BT_OUTPUT, "Q0F", 10, 10);
    Place(BT_MARKER, "M02", 10, 10);
    Place(BT_HIGH, "High01", 10, 10);
    Place(BT_LOW, "Low01", 10, 10);
    Place(BT_OUTPUT, "Q01", 10, 10);
    Place(BT_SPLIT, "1101", 10, 10);
    Place(BT_HIGH, "High02", 10, 10);
    Place(BT_INPUT, "I02", 10, 10);
    // B002 is placed after B010 and is of another type, yet it is listed first: AND and OR share
    // one sequence of numbered blocks.
    Place(BT_OR, "B002", 10, 10);
    // The order is a list outside the job, so it is emptied to hold nothing but this build's
    // positions.
    ParamPrintOrder.clear();
    view->Printing().Job().BuildParamPrintOrder();
    EXPECT_EQ(ListedNames(view), (std::vector<CString>{"I02", "Q01", "M02", "High01", "High02", "High03", "Low01",
                                                        "B002", "B010"}));
}

TEST_F(PrintTest, PageBreaksNeverSplitABlock)
{
    view->FillPrintJob();
    // Rows per block: 1, plus the label rows (length / 60 + 1); a PWM block
    // reserves 8, a PID 6.
    struct Case {
        std::vector<std::pair<int, int>> blocks; // type, label length
        // Position in the print order, from 0, of the last block on each page. An empty diagram
        // has no pages, hence an empty list.
        std::vector<int> pageEnds;
    } cases[] = {
        {{}, {}},
        {{{BT_AND, 0}}, {0}},
        // 22 single-row blocks fill page 1; the 23rd starts page 2.
        {std::vector<std::pair<int, int>>(23, {BT_AND, 0}), {21, 22}},
        // A 60-character label takes two rows besides the block's: seven
        // blocks are 21 rows, the eighth goes to the next page.
        {std::vector<std::pair<int, int>>(12, {BT_AND, 60}), {6, 11}},
        {std::vector<std::pair<int, int>>(12, {BT_AND, 59}), {10, 11}},
        // PWM (8) + PID (6) + PWM (8) = 22; a fourth block starts page 2.
        {{{BT_PWM, 0}, {BT_PID, 0}, {BT_PWM, 0}, {BT_AND, 0}}, {2, 3}},
        {{{BT_PWM, 0}, {BT_PID, 0}, {BT_PWM, 59}, {BT_AND, 0}}, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocks.size());
        // The list, the order and the page ends outlive a case. They are emptied together, since
        // the order points into the block list and the page ends point into the order.
        view->Diagram().m_BlockList.DeleteAll();
        ParamPrintOrder.clear();
        ParamPageEnds.clear();
        for (std::size_t i = 0; i < c.blocks.size(); ++i) {
            CString name;
            // The names rise with the position in the case, so the print order equals the order
            // written there and the expected page ends can be read straight from the case.
            name.Format("B%.3d", int(i) + 1);
            CItemBase* b = Place(c.blocks[i].first, name.GetString(), 10, 10);
            // Length 0 gives an empty label and no label rows. Length 59 gives 59 / 60 + 1 = 1
            // row, so an AND block takes 2 and eleven of them fill the 22 rows. On the last PWM it
            // makes 8 + 6 + 9 = 23, so that block moves to page 2.
            b->m_strLabel = CString(std::string(std::size_t(c.blocks[i].second), 'x').c_str());
        }
        // The order comes first, because the page ends are positions in it.
        view->Printing().Job().BuildParamPrintOrder();
        view->Printing().Job().PaginateParamTable();
        EXPECT_EQ(std::vector<int>(ParamPageEnds.begin(), ParamPageEnds.end()), c.pageEnds);
    }
}

TEST_F(PrintTest, ParameterTextsOfTheBlockKinds)
{
    // Each call reads the block's fields afresh, so one block can be changed and asked again.
    auto texts = [&](CItemBase* b) { return CDiagramPrintJob::ParamTextsOf(b); };
    auto* t = static_cast<CTimer*>(Place(BT_TIMER, "B001", 0, 0));
    struct TimeCase {
        int base;
        float value;
        // With base 1 the value decides the decimals: 123.4 prints one, 7.5 prints two. With base
        // 2 the fraction is cut, not rounded: 42.9 gives 42.
        const char* text;
    } times[] = {
        {1, 123.4f, "123.4Sec"}, {0, 5.5f, "5.50Sec"}, {0, 12.25f, "12.25Sec"},
        {1, 7.5f, "7.50Sec"},    {2, 42.9f, "42Sec"},  {3, 15.0f, "15Min"},
    };
    for (const TimeCase& c : times) {
        t->m_nTimeBase1 = c.base;
        t->m_fPreset1 = c.value;
        auto p = texts(t);
        // Stops the test before params[0] is read from an empty list.
        ASSERT_EQ(p.params.size(), 1u);
        EXPECT_EQ(p.params[0], c.text) << c.base << " " << c.value;
        EXPECT_TRUE(p.extra.IsEmpty());
    }
    // In this mode the second preset appears as the extra text, with its own time base: 2 with
    // base 3 gives 2Min.
    t->m_nMode = 6;
    t->m_nTimeBase2 = 3;
    t->m_fPreset2 = 2;
    EXPECT_EQ(texts(t).extra, "2Min");
    EXPECT_EQ(texts(t).function, "Timer(Flash timer mode 3):");

    auto* c = static_cast<CCounter*>(Place(BT_COUNTER, "B002", 0, 0));
    c->m_nPreset = 250;
    EXPECT_EQ(texts(c).params[0], "250");
    // Mode 7 replaces the single preset with the fixed time, the upper and the lower limit, joined
    // in one text.
    c->m_nMode = 7;
    c->m_fFixedTime = 1.5f;
    c->m_nUpper = 900;
    c->m_nLower = 100;
    EXPECT_EQ(texts(c).params[0], "1.50S  900  100");
    EXPECT_EQ(texts(c).function, "Counter(1KHz input compare counter):");

    auto* r = static_cast<CRTC*>(Place(BT_RTC, "B003", 0, 0));
    r->m_nOnWeekday = 1;
    r->m_nOffWeekday = 5;
    r->m_nOnHour = 7;
    r->m_nOnMinute = 5;
    r->m_nOffHour = 18;
    r->m_nOffMinute = 30;
    // Hours and minutes print without a leading zero, so five past seven is 7:5.
    EXPECT_EQ(texts(r).params[0], "MO-FR  7:5  18:30");
    // The same block now prints on and off dates in place of weekdays and times; the years are
    // texts, the months and days numbers.
    r->m_nMode = 2;
    r->m_strOnYear = "24";
    r->m_strOffYear = "25";
    r->m_nOnMonth = 3;
    r->m_nOnDay = 1;
    r->m_nOffMonth = 11;
    r->m_nOffDay = 30;
    EXPECT_EQ(texts(r).params[0], "24-25  3.1  11.30");

    auto* g = static_cast<CAnalogCompare*>(Place(BT_COMPARE, "B004", 0, 0));
    g->m_fRefValue = 2.5f;
    EXPECT_EQ(texts(g).params[0], "2.50V");

    auto* s = static_cast<CShift*>(Place(BT_SHIFT, "S01", 0, 0));
    s->m_nTarget = 2;
    EXPECT_EQ(texts(s).params[0], "M  8");

    auto* w = static_cast<CPWM*>(Place(BT_PWM, "P01", 0, 0));
    w->m_nMode = 2;
    w->m_nPeriodKind[0] = OCK_V;
    w->m_nPeriod[0] = 3;
    w->m_nWidthKind[0] = OCK_BLOCK;
    w->m_nWidth[0] = 12;
    auto pw = texts(w);
    EXPECT_EQ(pw.params, (std::vector<CString>{"PE=V03", "PH=B012"}));
    // Entry 0 keeps V03 and B012 from the check above, so only entry 1 is set here. A constant
    // prints as a bare number, the other kinds with their prefix and padding.
    w->m_nMode = 1;
    w->m_nPeriodKind[1] = OCK_CONSTANT;
    w->m_nPeriod[1] = 500;
    w->m_nWidthKind[1] = OCK_AQ;
    w->m_nWidth[1] = 2;
    pw = texts(w);
    ASSERT_EQ(pw.params.size(), 8u);
    EXPECT_EQ(pw.params[0], "pwm1: V03   B012");
    EXPECT_EQ(pw.params[1], "pwm2: 500   AQ02");

    auto* h = static_cast<CHMI*>(Place(BT_HMI, "H02", 0, 0));
    EXPECT_EQ(texts(h).function, "H(Output type: Display)");
    h->m_nNoDisplay = 1;
    EXPECT_EQ(texts(h).function, "H(Output type: No display)");
    EXPECT_EQ(texts(Place(BT_NOT, "B005", 0, 0)).function, "NOT");
    // The edge relays name their edge in the function column.
    EXPECT_EQ(texts(Place(BT_DIF, "B006", 0, 0)).function, "Rising edge D:");
    EXPECT_EQ(texts(Place(BT_DDIF, "B007", 0, 0)).function, "Falling edge d:");
    EXPECT_EQ(texts(Place(BT_INPUT, "I01", 0, 0)).function, "Input:");
}
