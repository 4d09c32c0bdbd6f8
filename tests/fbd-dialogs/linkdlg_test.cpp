// The data link dialog: first link bit from the station number or chosen,
// the kind list, the checks while typing and the link bit error on OK.
#include "tests/fbd-dialogs/operanddlg_fixture.h"

#include "fbd/dialogs/linkdlg.h"
#include "fbd/dialogs/operanddlgres.h"

namespace opdlgtest {
namespace {

class LinkDlgTest : public OperandDlgTest {
protected:
    void SetUp() override
    {
        OperandDlgTest::SetUp();
        link = static_cast<CLink*>(Place(BT_LINK, 40, 40));
        ASSERT_NE(link, nullptr);
        ASSERT_EQ(link->m_strName, "L01");
    }
    static bool Enabled(CDialog* dlg, UINT id) { return Widget(dlg, id)->isEnabled(); }
    CLink* link = nullptr;
};

TEST_F(LinkDlgTest, FirstBitFollowsTheStationNumberUntilTheUserChoosesIt)
{
    ASSERT_EQ(doc->StationNumber, 10);
    CString first;
    bool listEnabled = true;
    Open(link, [&](CDialog* dlg) {
        EXPECT_EQ(dlg->GetTemplateId(), 556u);
        EXPECT_EQ(Items(dlg, IDC_KIND_LIST), (std::vector<CString>{"I", "X", "Q", "Y", "M", "N"}));
        EXPECT_EQ(Items(dlg, IDC_LINK_MEMSTART).size(), 8u);
        first = Selected(dlg, IDC_LINK_MEMSTART);
        listEnabled = Enabled(dlg, IDC_LINK_MEMSTART);
        EXPECT_EQ(TextOf(dlg, IDC_LINK_FIRST), "1");
        EXPECT_EQ(TextOf(dlg, IDC_LINK_BITS), "8");
        Shoot(dlg, "link");
        return IDOK;
    });
    // Station 10: item 2 of the list, bit 17.
    EXPECT_EQ(first, "17");
    EXPECT_FALSE(listEnabled);
    EXPECT_EQ(link->m_nStartMode, 0);
    EXPECT_EQ(link->m_nMemStart, 17);

    Open(link, [&](CDialog* dlg) {
        EXPECT_TRUE(vlm::ClickDlgButton(dlg, IDC_LINK_CHOSEN));
        EXPECT_TRUE(Enabled(dlg, IDC_LINK_MEMSTART));
        EXPECT_TRUE(Choose(dlg, IDC_LINK_MEMSTART, "57"));
        Type(dlg, IDC_LABEL, "To relay 2");
        return IDOK;
    });
    // 57 + 8 bits reaches bit 64 exactly.
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(link->m_nStartMode, 1);
    EXPECT_EQ(link->m_nMemStart, 57);
    EXPECT_EQ(link->m_nBits, 8);
    EXPECT_EQ(link->m_strLabel, "To relay 2");

    // Back to the station number: the list follows it and is disabled.
    Open(link, [&](CDialog* dlg) {
        EXPECT_EQ(Selected(dlg, IDC_LINK_MEMSTART), "57");
        EXPECT_TRUE(vlm::ClickDlgButton(dlg, IDC_LINK_FROM_STATION));
        EXPECT_EQ(Selected(dlg, IDC_LINK_MEMSTART), "17");
        EXPECT_FALSE(Enabled(dlg, IDC_LINK_MEMSTART));
        return IDOK;
    });
    EXPECT_EQ(link->m_nStartMode, 0);
    EXPECT_EQ(link->m_nMemStart, 17);
}

TEST_F(LinkDlgTest, RunsPastTheKindsCountOrBitSixtyFourAreRefused)
{
    // Rounds: Q from 7 with 8 bits in a model with 8 outputs (refused), then
    // no bits (refused, naming 1 to 8), then from 0 (refused, naming 01 to
    // 08: a second digit may follow), then from 1 (accepted).
    Open(link, [&](CDialog* dlg) {
        switch (rounds) {
        case 1:
            EXPECT_TRUE(Choose(dlg, IDC_KIND_LIST, "Q"));
            Type(dlg, IDC_LINK_FIRST, "7");
            break;
        case 2:
            Type(dlg, IDC_LINK_FIRST, "1");
            Type(dlg, IDC_LINK_BITS, "0"); // cleared, then 0 refused as typed
            EXPECT_EQ(TextOf(dlg, IDC_LINK_BITS), "");
            break;
        case 3:
            Type(dlg, IDC_LINK_BITS, "4");
            Type(dlg, IDC_LINK_FIRST, "0");
            break;
        case 4: Type(dlg, IDC_LINK_FIRST, "1"); break;
        default: return IDCANCEL;
        }
        return IDOK;
    });
    EXPECT_EQ(rounds, 4);
    const std::vector<CString> messages = Messages();
    EXPECT_EQ(messages,
              (std::vector<CString>{"Error:\nlink bit number error!", "Please enter a number between 1 and 8.",
                                    "Please enter a number between 01 and 08."}));
    EXPECT_EQ(link->m_nKind, LINK_Q);
    EXPECT_EQ(link->m_nFirst, 1);
    EXPECT_EQ(link->m_nBits, 4);
}

// A block whose first operand lies outside the kind's range on the model
// (read from a file, or kept from another model) opens showing it; OK
// refuses it with one clear message: the kind's range, or, for a kind the
// model has none of, the link bit error. The corrected block is accepted.
TEST_F(LinkDlgTest, AFirstOperandOutsideTheKindsRangeIsRefusedAtOk)
{
    // The catalogue's first model: 6 inputs and no X.
    constexpr int kModelWithoutX = 0;
    struct Case {
        const char* name;
        int model;
        int kind;
        int first;
        const char* shown;
        const char* message;
    };
    const Case cases[] = {
        {"I 20 of 12", kLinkModel, LINK_I, 0x20, "20", "Please enter a number between 01 and 0C."},
        {"X 3 of none", kModelWithoutX, LINK_X, 3, "3", "Error:\nlink bit number error!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(doc->SelectModel(c.model, kStation));
        link->m_nKind = c.kind;
        link->m_nFirst = c.first;
        link->m_nBits = 4;
        rounds = 0;
        CString shown;
        bool firstFocused = false;
        Open(link, [&](CDialog* dlg) {
            if (rounds == 1) {
                shown = TextOf(dlg, IDC_LINK_FIRST);
                return IDOK;
            }
            if (rounds == 2) {
                firstFocused = CWnd::GetFocus() == dlg->GetDlgItem(IDC_LINK_FIRST);
                EXPECT_TRUE(Choose(dlg, IDC_KIND_LIST, "I"));
                Type(dlg, IDC_LINK_FIRST, "2");
                return IDOK;
            }
            return IDCANCEL;
        });
        EXPECT_EQ(rounds, 2);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Messages(), std::vector<CString>{c.message});
        EXPECT_EQ(firstFocused, c.model == kLinkModel) << "a range message focuses the field";
        EXPECT_EQ(link->m_nKind, LINK_I);
        EXPECT_EQ(link->m_nFirst, 2);
    }
}

TEST_F(LinkDlgTest, TypingIsCheckedAsItHappens)
{
    CString afterBits, afterLetters, afterLarge, afterKind;
    Open(link, [&](CDialog* dlg) {
        EXPECT_TRUE(Choose(dlg, IDC_KIND_LIST, "M"));
        Type(dlg, IDC_LINK_BITS, "9");
        afterBits = TextOf(dlg, IDC_LINK_BITS);
        Type(dlg, IDC_LINK_FIRST, "2G");
        afterLetters = TextOf(dlg, IDC_LINK_FIRST);
        Type(dlg, IDC_LINK_FIRST, "4F");
        afterLarge = TextOf(dlg, IDC_LINK_FIRST);
        EXPECT_TRUE(Choose(dlg, IDC_KIND_LIST, "N"));
        afterKind = TextOf(dlg, IDC_LINK_FIRST);
        Type(dlg, IDC_LINK_FIRST, "1A");
        Type(dlg, IDC_LINK_BITS, "8");
        return IDOK;
    });
    EXPECT_EQ(afterBits, "") << "cleared, then 9 refused: past 8 bits";
    EXPECT_EQ(afterLetters, "2") << "a character that is no hexadecimal digit is refused";
    EXPECT_EQ(afterLarge, "4") << "4F is past the 63 markers: the F is refused";
    EXPECT_EQ(afterKind, "1") << "a new kind starts at 1";
    EXPECT_EQ(link->m_nKind, LINK_N);
    EXPECT_EQ(link->m_nFirst, 0x1A);
    EXPECT_EQ(link->m_nBits, 8);
}

TEST_F(LinkDlgTest, CancelLeavesTheBlockAndItsNameAsTheyWere)
{
    Open(link, [&](CDialog* dlg) {
        EXPECT_TRUE(Choose(dlg, IDC_KIND_LIST, "Y"));
        EXPECT_TRUE(Choose(dlg, IDC_NAME_LIST, "L04"));
        Type(dlg, IDC_LINK_BITS, "3");
        return IDCANCEL;
    });
    EXPECT_EQ(link->m_strName, "L01");
    EXPECT_EQ(link->m_nKind, 0);
    EXPECT_EQ(link->m_nBits, 8);
    EXPECT_TRUE(Used(OK_L, 0));
    EXPECT_FALSE(Used(OK_L, 3));

    Open(link, [&](CDialog* dlg) {
        EXPECT_TRUE(Choose(dlg, IDC_NAME_LIST, "L04"));
        return IDOK;
    });
    EXPECT_EQ(link->m_strName, "L04");
    EXPECT_FALSE(Used(OK_L, 0));
    EXPECT_TRUE(Used(OK_L, 3));
}

} // namespace
} // namespace opdlgtest
