// The Parameters List opened from the editor's commands: the order of the
// listed blocks, the entry and detail texts of every block kind, the
// selected-blocks form, the double click into a block's property dialog,
// and the parameter texts' number forms.
#include "tests/fbd-dialogs/listdlg_fixture.h"

#include "fbd/dialogs/counterdlg.h"
#include "fbd/dialogs/paramlistdlg.h"
#include "fbd/dialogs/paramtexts.h"

#include <QTableWidget>

namespace dlgtest::paramlistdlg {
namespace {

using D = CParamListDlg;

// Reaches the Qt table behind the list control, so that tests can send it real mouse events. The
// dialog must contain the list, since the control is used without a check; a widget of another
// class gives null.
QTableWidget* Table(CDialog& d)
{
    return qobject_cast<QTableWidget*>(d.GetDlgItem(D::IDC_LIST)->GetWidget());
}
// Clicks list item i as a user does (with ctrl: toggles it).
void ClickItem(CDialog& d, int i, Qt::KeyboardModifiers mods = {})
{
    QTableWidget* t = Table(d);
    // A failed assertion leaves this helper only; the calling test goes on.
    ASSERT_NE(t, nullptr);
    // Scrolled into sight first, as a user would.
    dynamic_cast<CListCtrl*>(d.GetDlgItem(D::IDC_LIST))->EnsureVisible(i, FALSE);
    // Lets the scrolling take effect before the item's rectangle is read, or the click could land
    // on another row.
    vlm::PumpMessages(1);
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // table around it.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, mods, t->visualRect(t->model()->index(i, 0)).center());
    vlm::PumpMessages(5);
}
// Sends a plain click and then the double click at the same point, so the row is already selected
// when the double click arrives. Nothing is scrolled here, so the item must be in sight. A
// property dialog opened by it has been answered by the time the caller reads the details.
void DoubleClickItem(CDialog& d, int i)
{
    QTableWidget* t = Table(d);
    QPoint p = t->visualRect(t->model()->index(i, 0)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
    vlm::PumpMessages(5);
}
CString Detail(CDialog& d)
{
    CString s;
    d.GetDlgItemText(D::IDC_DETAIL, s);
    return s;
}

class ParamListTest : public ListDlgTest {
protected:
    // One block of every kind, in a scrambled list order, with the
    // parameters the expected texts below were worked out for.
    void BuildEveryKind()
    {
        // The values set below and the texts in kEveryKind belong together: a change to either
        // needs the other changed too. The labels of B003, I01 and B001 are there to show where a
        // label appears in the details.
        Add(BT_NOT, "B003", {}, "pump");
        Add(BT_OUTPUT, "Q01");
        Add(BT_INPUT, "I02");
        Add(BT_INPUT, "I01", {}, "start");
        Add(BT_HIGH, "High02");
        Add(BT_HIGH, "High01");
        Add(BT_LOW, "Low01");
        Add<CTimer>(BT_TIMER, "B001", [](CTimer& t) { t.m_nTimeBase1 = 0; t.m_fPreset1 = 5.5f; }, "lamp");
        // Modes are stored from 0 and shown from 1 for counters, so mode 7 appears as "mode:  8".
        // This mode prints the fixed time and both limits instead of a preset.
        Add<CCounter>(BT_COUNTER, "B002", [](CCounter& c) {
            c.m_nMode = 7; c.m_fFixedTime = 2.5f; c.m_nUpper = 100; c.m_nLower = 10; });
        Add<CHSInput>(BT_HSINPUT, "HS-I01", [](CHSInput& h) { h.m_nValue = 50; });
        Add(BT_AINPUT, "Ai01");
        Add(BT_V, "V01");
        Add(BT_AT, "AT01");
        Add(BT_X, "X01");
        Add(BT_Z, "Z01");
        Add(BT_Y, "Y01");
        // Kind 2 reads as "send" in the details, and first coil 3 as Q3.
        Add<CLink>(BT_LINK, "L01", [](CLink& l) { l.m_nKind = 2; l.m_nFirst = 3; l.m_nMemStart = 9; l.m_nBits = 8; });
        Add(BT_HMI, "H01");
        Add(BT_MARKER, "M0A");
        Add(BT_N, "N01");
        Add(BT_AQ, "AQ01");
        Add<CPWM>(BT_PWM, "P01", [](CPWM& p) {
            p.m_nMode = 2; p.m_nPeriodKind[0] = 0; p.m_nPeriod[0] = 500; p.m_nWidthKind[0] = 0; p.m_nWidth[0] = 100; });
        Add<CShift>(BT_SHIFT, "S01", [](CShift& s) { s.m_nTarget = 2; s.m_nCount = 4; });
        // Weekdays 1 and 5 give "MO-FR". The minute 5 is there because the text does not pad it:
        // the time reads 8:5.
        Add<CRTC>(BT_RTC, "B004", [](CRTC& r) {
            r.m_nOnWeekday = 1; r.m_nOnHour = 8; r.m_nOnMinute = 5; r.m_nOffWeekday = 5; r.m_nOffHour = 17;
            r.m_nOffMinute = 30; });
        // Mode 5 is the one the list calls mode 0, both in the entry and in the details.
        Add<CAnalogCompare>(BT_COMPARE, "B005", [](CAnalogCompare& g) { g.m_nMode = 5; g.m_fRefValue = 10.25f; });
        // The order matters: the eleven types take the names B006 to B016 one after another, and
        // the expected table relies on it. A type added here would run into B017, which is given
        // by hand below.
        const int logic[] = {BT_PULSE, BT_RS, BT_DIF, BT_DDIF, BT_AND, BT_ANDEDGE, BT_NAND, BT_NANDEDGE, BT_OR, BT_NOR, BT_XOR};
        int n = 6;
        for (int type : logic) {
            CString name;
            name.Format("B%.3d", n++);
            Add(type, name);
        }
        Add<CDR>(BT_DR, "B017", [](CDR& r) { r.m_nPreset = 123; });
        Add<CAS>(BT_AS, "B018", [](CAS& a) { a.m_nValue1 = 1; a.m_nValue2 = 2; a.m_nValue3 = 3; });
        Add<CMD>(BT_MD, "B019", [](CMD& m) { m.m_nValue1 = 4; m.m_nValue2 = 5; m.m_nValue3 = 6; });
        Add<CPID>(BT_PID, "B020", [](CPID& p) {
            p.m_nSV = 1; p.m_nPV = 2; p.m_nTs = 3; p.m_nKp = 4; p.m_nTi = 5; p.m_nTd = 6; });
        Add<CMX>(BT_MX, "B021", [](CMX& m) { m.m_nValue1 = 7; m.m_nValue2 = 8; m.m_nValue3 = 9; m.m_nValue4 = 10; });
        Add<CAR>(BT_AR, "B022", [](CAR& a) {
            a.m_nLevel1 = 1; a.m_nLevel2 = 2; a.m_nMaxLevel = 3; a.m_nStartLevel = 4; a.m_nRate = 5;
            a.m_fGain = 1.5f; a.m_nOffset = 7; });
        // Address and station are shown in hexadecimal, so 0x1F reads 1F and 10 reads A.
        Add<CMU>(BT_MU, "B023", [](CMU& m) { m.m_nAddress = 0x1F; m.m_nSlaveId = 10; });
        Add<CBL>(BT_BL, "B024", [](CBL& b) { b.m_nTable = 0xA5; });
        // A split point is a block of the diagram but has no entry in the expected table, so
        // listing it would upset the count.
        AddSplit("1001");
    }
};

// Both texts are compared exactly, trailing blanks included. The blanks in front of the label
// differ from kind to kind, so they must not be evened out.
struct Expected {
    const char* item;
    const char* detail;
};

// The list of the fixture diagram, in list order: entry text and detail text.
const Expected kEveryKind[] = {
    {"I01", "Input\nLabel:\n  start"},
    {"I02", "Input\nLabel:\n  "},
    {"Ai01", "Ainput\nLabel:\n  "},
    {"V01", "VInput\nLabel:\n  "},
    {"AT01", "AT\nLabel:\n  "},
    {"HS-I01", "HSInput\nPreset Value:50\nLabel:\n  "},
    {"Q01", "Output\nLabel:\n  "},
    {"X01", "X\nLabel:\n  "},
    {"Z01", "Z\nLabel:\n  "},
    {"Y01", "Y\nLabel:\n  "},
    {"L01", "Link\nmode: send\nBits Num:8\nStart Coil:Q3\nStart Memory:9\nLabel:\n  "},
    {"H01", "H\nLabel:\n  "},
    {"M0A", "Marker\nLabel:\n  "},
    {"N01", "N \nLabel:\n  "},
    {"AQ01", "AQ\nLabel:\n  "},
    {"P01", "PWM\nmode:  2\nPN     PF\n500    100  \nLabel:\n  "},
    {"S01", "S\nType:M\nNum:4\nLabel:\n  "},
    {"High01", "High\nLabel:\n  "},
    {"High02", "High\nLabel:\n  "},
    {"Low01", "Low\nLabel:\n  "},
    {"B001 On delay timer mode 1 ", "Timer\nmode:  1\nTime Base: 0.01Sec\nPreset Value: 5.50\nLabel:\n lamp"},
    {"B002 1KHz input compare counter",
     "Counter\nmode:  8\nFixed Time: 2.50\nUpper Value: 100\nLower Value: 10\nLabel:\n"},
    {"B003", "NOT\nLabel:\n  pump"},
    {"B004 Every day action mode", "RTC\nmode:  1\nWeek(On-Off): MO-FR\nPreset Value: 8:5\nPreset Value: 17:30\nLabel:\n"},
    {"B005 Mode 0: -Reference value<=Ax<=Reference value, operands set at the relay",
     "Analog\nmode:  0\nPreset Value: 10.25v\nLabel:\n  "},
    {"B006", "Pulse\nLabel:\n  "},
    {"B007", "RS\nLabel:\n  "},
    {"B008", "Edge D\nLabel:\n  "},
    {"B009", "Edge d\nLabel:\n  "},
    {"B010", "And\nLabel:\n  "},
    {"B011", "AndE\nLabel:\n  "},
    {"B012", "Nand\nLabel:\n  "},
    {"B013", "NandE\nLabel:\n  "},
    {"B014", "OR\nLabel:\n  "},
    {"B015", "NOR\nLabel:\n  "},
    {"B016", "XOR\nLabel:\n  "},
    {"B017", "DR\nPreset Value: 123\nLabel:\n "},
    {"B018", "AS\nPre Value1:  1\nPre Value2:  2\nPre Value3:  3\nLabel:\n "},
    {"B019", "MD\nPre Value1:  4\nPre Value2:  5\nPre Value3:  6\nLabel:\n "},
    {"B020", "PID\nSV:  1\nPV:  2\nTs:  3\nKp:  4\nTi:  5\nTd:  6\nLabel:\n "},
    {"B021", "MX\nPre Value1:  7\nPre Value2:  8\nPre Value3:  9\nPre Value4:  10\nLabel:\n "},
    {"B022", "AR\nLevel1:  1\nLevel2:  2\nMax Level:  3\nStart Level:  4\nRate:  5\nGain:  1.50\nOffset:  7\nLabel:\n "},
    {"B023", "MU\nAddr:  1F\nID: A\nLabel:\n "},
    {"B024", "BL\nPre Value:  A5\nLabel:\n "},
};

// The dialog's texts are copied out while it is open and compared after the command has returned.
// The handler has to be in place before the command runs, since that is what opens the dialog.
TEST_F(ParamListTest, ListsEveryKindInOrderAndShowsEachBlocksDetails)
{
    BuildEveryKind();
    std::vector<std::string> items;
    std::vector<CString> details;
    CString before;
    onDialog[D::IDD] = [&](CDialog& d) {
        items = ListItems(d, D::IDC_LIST);
        before = Detail(d);
        for (int i = 0; i < int(items.size()); ++i) {
            // A click without Ctrl replaces the selection, so the details belong to this item
            // alone.
            ClickItem(d, i);
            details.push_back(Detail(d));
        }
        ClickItem(d, 20); // the timer
        Shoot(d, "paramlist");
        return IDOK;
    };
    Command(ID_PARAMETERS_LIST);
    EXPECT_TRUE(before.IsEmpty()); // nothing selected yet
    // Checked first because the loop below uses one index for all three lists.
    ASSERT_EQ(items.size(), std::size(kEveryKind));
    ASSERT_EQ(details.size(), std::size(kEveryKind));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i], kEveryKind[i].item);
        EXPECT_EQ(details[i], kEveryKind[i].detail);
    }
}

TEST_F(ParamListTest, DeselectingKeepsTheLastDetailsAndTheIconsFollowTheModes)
{
    BuildEveryKind();
    CString afterSelect, afterDeselect;
    std::vector<int> icons;
    onDialog[D::IDD] = [&](CDialog& d) {
        ClickItem(d, 3);
        afterSelect = Detail(d);
        ClickItem(d, 3, Qt::ControlModifier);
        afterDeselect = Detail(d);
        auto* list = dynamic_cast<CListCtrl*>(d.GetDlgItem(D::IDC_LIST));
        // Makes sure the Ctrl click really cleared the selection; otherwise unchanged details
        // would say nothing about deselecting.
        EXPECT_EQ(list->GetSelectedCount(), 0u);
        for (int i = 0; i < list->GetItemCount(); ++i) {
            LVITEM item;
            // The mask asks for the image alone, and iItem says for which row.
            item.mask = LVIF_IMAGE;
            item.iItem = i;
            list->GetItem(&item);
            icons.push_back(item.iImage);
        }
        return IDOK;
    };
    Command(ID_PARAMETERS_LIST);
    EXPECT_EQ(afterSelect, "VInput\nLabel:\n  "); // item 3 is the fourth block, V01
    EXPECT_EQ(afterDeselect, afterSelect);
    ASSERT_EQ(icons.size(), std::size(kEveryKind));
    // I01, HS-I01, L01, timer mode 0, counter mode 7, clock, comparator mode 5, AND, BL.
    EXPECT_EQ(icons[0], 9);
    EXPECT_EQ(icons[5], 11);
    EXPECT_EQ(icons[10], 21);
    // Rows 20 to 24 hold B001 to B005. The indices in these checks are positions in kEveryKind, so
    // a row inserted there shifts them; 43 is its last row, B024.
    EXPECT_EQ(icons[20], 0);
    EXPECT_EQ(icons[21], 3);
    EXPECT_EQ(icons[23], 4);
    EXPECT_EQ(icons[24], 5);
    EXPECT_EQ(icons[29], 22);
    EXPECT_EQ(icons[43], 42);
}

// The timer is placed before the input but listed after it, so the list follows its own order and
// not that of placing or selecting. I02 is left unselected and must not appear.
TEST_F(ParamListTest, PropertiesListsOnlyTheSelectedBlocks)
{
    Add<CTimer>(BT_TIMER, "B002", [](CTimer& t) { t.m_nMode = 2; });
    Add(BT_INPUT, "I01");
    Add(BT_INPUT, "I02");
    AddSplit("1001");
    Select({"B002", "I01"});
    // The selection takes a position in the block list: B002 is 0, I01 is 1, I02 is 2 and the
    // split point 3. Although selected, it gets no entry.
    view->Selection().AddBlock(3); // the split point
    std::vector<std::string> items;
    onDialog[D::IDD] = [&](CDialog& d) {
        items = ListItems(d, D::IDC_LIST);
        return IDOK;
    };
    Command(ID_EDIT_PROPERTIES);
    EXPECT_EQ(items, (std::vector<std::string>{"I01", "B002 Off delay timer mode 1 "}));
}

TEST_F(ParamListTest, ConstantsAreSortedByNumberAndTextDisplaysFollowTheModel)
{
    Add(BT_HIGH, "High03");
    Add(BT_HIGH, "High01");
    Add(BT_HIGH, "High02");
    // Placed from the highest number down, so the ascending list below can only come from sorting.
    for (int n = 31; n >= 1; --n) {
        CString name;
        // Two hexadecimal digits: 16 becomes H10 and 31 becomes H1F, which is why items 15 and 30
        // are expected to hold those names.
        name.Format("H%.2X", n);
        Add(BT_HMI, name);
    }
    Add(BT_OUTPUT, "Q0F"); // beyond the model's 8 outputs: not listed
    std::vector<std::string> items;
    onDialog[D::IDD] = [&](CDialog& d) {
        items = ListItems(d, D::IDC_LIST);
        return IDOK;
    };
    Command(ID_PARAMETERS_LIST);
    // 31 text displays and 3 constants; the output Q0F would make it 35.
    ASSERT_EQ(items.size(), 34u);
    EXPECT_EQ(items[0], "H01");
    EXPECT_EQ(items[15], "H10");
    EXPECT_EQ(items[30], "H1F");
    EXPECT_EQ((std::vector<std::string>(items.begin() + 31, items.end())),
              (std::vector<std::string>{"High01", "High02", "High03"}));
}

TEST_F(ParamListTest, ADiagramOfSplitPointsListsNothing)
{
    AddSplit("1001");
    AddSplit("1002");
    // Starts with an entry so that an empty list at the end shows the dialog did open and was
    // read.
    std::vector<std::string> items{"x"};
    onDialog[D::IDD] = [&](CDialog& d) {
        items = ListItems(d, D::IDC_LIST);
        return IDOK;
    };
    Command(ID_PARAMETERS_LIST);
    EXPECT_TRUE(items.empty());
}

TEST_F(ParamListTest, DoubleClickEditsTheBlockAndShowsItsNewValues)
{
    CCounter* c = Add<CCounter>(BT_COUNTER, "B001", [](CCounter& k) { k.m_nPreset = 5; k.m_nNumber = 1; });
    // Marks counter number 1 as taken, to agree with the m_nNumber given to the block above.
    ops->Use(OK_C, 1);
    Add(BT_INPUT, "I01");
    std::vector<CString> shown;
    int propertyDialogs = 0;
    // The same handler answers both property dialogs: the first with OK, the second with Cancel.
    // The leading zeros of the typed text drop out, so the counter keeps 42.
    user = [&](CDialog& d, int) {
        ++propertyDialogs;
        Type(d, CCounterDlg::IDC_PRESET, "000042");
        return propertyDialogs == 1 ? IDOK : IDCANCEL;
    };
    onDialog[D::IDD] = [&](CDialog& d) {
        DoubleClickItem(d, 1); // B001, after I01
        shown.push_back(Detail(d));
        // Editing must refresh the entry in place, neither adding a second one nor losing one.
        EXPECT_EQ(ListItems(d, D::IDC_LIST).size(), 2u);
        DoubleClickItem(d, 1); // cancelled this time: still the same block's details
        shown.push_back(Detail(d));
        return IDOK;
    };
    Command(ID_PARAMETERS_LIST);
    EXPECT_EQ(propertyDialogs, 2);
    EXPECT_EQ(c->m_nPreset, 42);
    ASSERT_EQ(shown.size(), 2u);
    // Counter mode 0 prints a single preset, unlike the limits of mode 7 in kEveryKind.
    EXPECT_EQ(shown[0], "Counter\nmode:  1\nPreset Value: 42\nLabel:\n");
    EXPECT_EQ(shown[1], shown[0]);
}

// Walks through the states in turn. Parameters List needs a block in the diagram, and Properties
// needs a selected one. Keypad mode turns off just the first command, while being online turns off
// both.
TEST_F(ParamListTest, CommandsAreOfferedOnlyWhenTheyHaveBlocksToList)
{
    auto list = [this] { return IsEnabled([this](CCmdUI* ui) { view->OnUpdateParametersList(ui); }); };
    auto props = [this] { return IsEnabled([this](CCmdUI* ui) { view->OnUpdateProperties(ui); }); };
    EXPECT_FALSE(list());
    EXPECT_FALSE(props());
    Add(BT_INPUT, "I01");
    EXPECT_TRUE(list());
    EXPECT_FALSE(props());
    Select({"I01"});
    EXPECT_TRUE(props());
    view->SetKeypadMode(1);
    EXPECT_FALSE(list());
    EXPECT_TRUE(props());
    // Back to the normal mode, so that the next two results are due to the online state alone.
    view->SetKeypadMode(0);
    view->Link().SetOnline(1);
    EXPECT_FALSE(list());
    EXPECT_FALSE(props());
    view->Link().SetOnline(0);
}

TEST_F(ParamListTest, TheDiagramMenuOffersTheListDialogs)
{
    // Every menu command the diagram's menu bar holds, with its text.
    std::map<UINT, std::string> commands;
    // Held in a std::function so that the lambda can call itself for submenus. A null menu ends
    // the loop at once and adds nothing.
    std::function<void(CMenu*)> walk = [&](CMenu* m) {
        for (int i = 0; m && i < m->GetMenuItemCount(); ++i) {
            if (CMenu* sub = m->GetSubMenu(i)) {
                walk(sub);
                continue;
            }
            CString text;
            m->GetMenuString(UINT(i), text, MF_BYPOSITION);
            // Keyed by command, so one that appears in several menus keeps the text met last.
            commands[m->GetMenuItemID(i)] = text.GetString();
        }
    };
    walk(&frame->DocMenu);
    // A missing command yields an empty text from the map, so it shows up as a failed comparison.
    EXPECT_EQ(commands[ID_PARAMETERS_LIST], "Parameter&s List...");
    EXPECT_EQ(commands[ID_EDIT_PROPERTIES], "Pr&operties\tSpace");
    EXPECT_EQ(commands[ID_SYMBOL], "S&ymbol");
    EXPECT_EQ(commands[ID_ENTRY_TABLE], "&Entry Table...");
}

// ---- the number forms of the parameter texts

TEST_F(ParamListTest, TimerPresetsFollowTheirTimeBase)
{
    // Base 0 prints two decimals and base 1 prints one. Bases 2 and 3 print whole numbers and cut
    // the rest off: 7.9 gives 7, not 8.
    const struct {
        int base;
        float preset;
        const char* value;
        const char* unit;
    } cases[] = {
        {0, 5.5f, "5.50", "0.01Sec"}, {0, 12.34f, "12.34", "0.01Sec"}, {1, 1.2f, "1.2", "0.1Sec"},
        {1, 12.3f, "12.3", "0.1Sec"},  {1, 123.4f, "123.4", "0.1Sec"}, {2, 7.9f, "7", "1Sec"},
        {3, 7.9f, "7", "1Min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        CTimer t;
        // The timer stands alone, outside any diagram, so the test sets its type itself.
        t.m_nType = BT_TIMER;
        t.m_nTimeBase1 = c.base;
        t.m_fPreset1 = c.preset;
        ParamListRow row;
        FillParamListRow(&t, row);
        EXPECT_EQ(row.Value[0], c.value);
        EXPECT_EQ(row.TimeBase1, c.unit);
    }
}

TEST_F(ParamListTest, ModeTextsAndNumbers)
{
    // The text and the number of a mode can differ. Timer mode 2 gives "3" and 3, but timer mode 7
    // gives "0" and 8. A comparator's number stays 0; its text is "0" for mode 5 and the stored
    // mode itself for 6 and 7.
    const struct {
        int type, mode;
        const char* text;
        int number;
    } cases[] = {
        {BT_TIMER, 2, "3", 3}, {BT_TIMER, 7, "0", 8}, {BT_COUNTER, 8, "0", 9}, {BT_RTC, 4, "0", 5},
        {BT_COMPARE, 5, "0", 0}, {BT_COMPARE, 6, "6", 0}, {BT_COMPARE, 7, "7", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.mode);
        // The block belongs to the test and not to a diagram, so the pointer frees it after each
        // round.
        std::unique_ptr<CItemBase> b(NewBlockObject(c.type));
        b->m_nType = c.type;
        // Just the cast that fits the block's class gives a pointer, so one table can serve four
        // classes.
        if (auto* t = dynamic_cast<CTimer*>(b.get())) t->m_nMode = c.mode;
        if (auto* k = dynamic_cast<CCounter*>(b.get())) k->m_nMode = c.mode;
        if (auto* r = dynamic_cast<CRTC*>(b.get())) r->m_nMode = c.mode;
        if (auto* g = dynamic_cast<CAnalogCompare*>(b.get())) g->m_nMode = c.mode;
        ParamListRow row;
        FillParamListRow(b.get(), row);
        EXPECT_EQ(row.ModeText, c.text);
        EXPECT_EQ(row.ModeNumber, c.number);
    }
    CAnalogCompare g;
    g.m_nType = BT_COMPARE;
    g.m_fRefValue = 5.5f;
    ParamListRow row;
    FillParamListRow(&g, row);
    EXPECT_EQ(row.Value[0], "5.50");
    CCounter k;
    k.m_nType = BT_COUNTER;
    k.m_fFixedTime = 12.5f;
    // The row last filled from the comparator is used again, now for a counter.
    FillParamListRow(&k, row);
    EXPECT_EQ(row.FixedTime, "12.50");
}

TEST_F(ParamListTest, PwmOperandsAreFiveCharactersWide)
{
    // Kind 0 is a plain number, padded on the right to five characters; 10000 fills the width
    // exactly. The other kinds put a prefix before the number, with three digits for a block and
    // two for the rest, and are padded alike.
    EXPECT_EQ(PwmOperandText(0, 7), "7    ");
    EXPECT_EQ(PwmOperandText(0, 10), "10   ");
    EXPECT_EQ(PwmOperandText(0, 99), "99   ");
    EXPECT_EQ(PwmOperandText(0, 100), "100  ");
    EXPECT_EQ(PwmOperandText(0, 1000), "1000 ");
    EXPECT_EQ(PwmOperandText(0, 10000), "10000");
    EXPECT_EQ(PwmOperandText(6, 12), "B012 ");
    EXPECT_EQ(PwmOperandText(2, 3), "V03  ");
    EXPECT_EQ(PwmOperandText(3, 2), "A02  ");
    EXPECT_EQ(PwmOperandText(4, 1), "AT01 ");
    EXPECT_EQ(PwmOperandText(5, 4), "AQ04 ");
}

TEST_F(ParamListTest, PwmStepTableLinesUpUnderItsHeader)
{
    CPWM p;
    p.m_nType = BT_PWM;
    p.m_nMode = 1;
    for (int k = 0; k < 8; ++k) {
        p.m_nPeriodKind[k] = 0;
        p.m_nPeriod[k] = 500;
        p.m_nWidthKind[k] = 0;
        p.m_nWidth[k] = 20;
    }
    // The last entry takes its period from block 12 while the others are constants, to show that a
    // block name keeps the columns in line.
    p.m_nPeriodKind[7] = 6;
    p.m_nPeriod[7] = 12;
    p.m_strLabel = "fan";
    ParamListRow row;
    FillParamListRow(&p, row);
    // The SW columns are the entry's index in binary, SW1 being the highest digit: entry 5 is 1 0
    // 1 and entry 7, the one with B012, is 1 1 1. Mode 1 prints all eight entries, where mode 2 in
    // kEveryKind prints entry 0 alone.
    EXPECT_EQ(ParamDetailText(row), "PWM\n"
                                    "mode:  1\n"
                                    "SW1 SW2 SW3  T(ms)  t(ms)\n"
                                    " 0   0   0   500    20   \n"
                                    " 0   0   1   500    20   \n"
                                    " 0   1   0   500    20   \n"
                                    " 0   1   1   500    20   \n"
                                    " 1   0   0   500    20   \n"
                                    " 1   0   1   500    20   \n"
                                    " 1   1   0   500    20   \n"
                                    " 1   1   1   B012   20   \n"
                                    "Label:\n"
                                    "  fan");
}

TEST_F(ParamListTest, DetailLayoutsThatDependOnTheMode)
{
    CTimer t;
    t.m_nType = BT_TIMER;
    // Timer mode 6, shown as 7, has two times, each with its own base. The first prints 1.2 in
    // tenths of a second, the second a whole 30 in minutes.
    t.m_nMode = 6;
    t.m_nTimeBase1 = 1;
    t.m_fPreset1 = 1.2f;
    t.m_nTimeBase2 = 3;
    t.m_fPreset2 = 30;
    ParamListRow row;
    FillParamListRow(&t, row);
    EXPECT_EQ(ParamDetailText(row), "Timer\nmode:  7\nTime On Base:\n  Time Base: 0.1Sec\n  Preset Value: 1.2\n"
                                    "Time Off Base:\n  Time Base: 1Min\n  Preset Value: 30\nLabel:\n  ");
    CRTC r;
    r.m_nType = BT_RTC;
    // Clock mode 2, shown as 3, prints years and dates instead of weekdays and times. The years
    // appear as the strings stored, and a date is month, point, day without padding: 3.15 and
    // 12.1.
    r.m_nMode = 2;
    r.m_strOnYear = "24";
    r.m_strOffYear = "25";
    r.m_nOnMonth = 3;
    r.m_nOnDay = 15;
    r.m_nOffMonth = 12;
    r.m_nOffDay = 1;
    r.m_strLabel = "season";
    // A row of its own, so nothing filled in for the timer can show up in the clock's text.
    ParamListRow clock;
    FillParamListRow(&r, clock);
    EXPECT_EQ(ParamDetailText(clock),
              "RTC\nmode:  3\nYear(On->Off) 24-25\nPreset Value: 3.15\nPreset Value: 12.1\nLabel:\nseason");
}

} // namespace
} // namespace dlgtest::paramlistdlg
