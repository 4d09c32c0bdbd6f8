// The data link dialog: first link bit from the station number or chosen,
// the kind list, the checks while typing and the link bit error on OK.
#include "tests/fbd-dialogs/operanddlg_fixture.h"

#include "fbd/dialogs/linkdlg.h"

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
        EXPECT_EQ(Items(dlg, 1006), (std::vector<CString>{"I", "X", "Q", "Y", "M", "N"}));
        EXPECT_EQ(Items(dlg, 1009).size(), 8u);
        first = Selected(dlg, 1009);
        listEnabled = Enabled(dlg, 1009);
        EXPECT_EQ(TextOf(dlg, 1237), "1");
        EXPECT_EQ(TextOf(dlg, 1008), "8");
        Shoot(dlg, "link");
        return IDOK;
    });
    // Station 10: item 2 of the list, bit 17.
    EXPECT_EQ(first, "17");
    EXPECT_FALSE(listEnabled);
    EXPECT_EQ(link->m_nStartMode, 0);
    EXPECT_EQ(link->m_nMemStart, 17);

    Open(link, [&](CDialog* dlg) {
        EXPECT_TRUE(vlm::ClickDlgButton(dlg, 1016));
        EXPECT_TRUE(Enabled(dlg, 1009));
        EXPECT_TRUE(Choose(dlg, 1009, "57"));
        Type(dlg, 1093, "To relay 2");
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
        EXPECT_EQ(Selected(dlg, 1009), "57");
        EXPECT_TRUE(vlm::ClickDlgButton(dlg, 1011));
        EXPECT_EQ(Selected(dlg, 1009), "17");
        EXPECT_FALSE(Enabled(dlg, 1009));
        return IDOK;
    });
    EXPECT_EQ(link->m_nStartMode, 0);
    EXPECT_EQ(link->m_nMemStart, 17);
}

TEST_F(LinkDlgTest, RunsPastTheKindsCountOrBitSixtyFourAreRefused)
{
    // Rounds: Q from 7 with 8 bits in a model with 8 outputs (refused), then
    // no bits (refused), then from 0 (refused), then from 1 (accepted).
    Open(link, [&](CDialog* dlg) {
        switch (rounds) {
        case 1:
            EXPECT_TRUE(Choose(dlg, 1006, "Q"));
            Type(dlg, 1237, "7");
            break;
        case 2:
            Type(dlg, 1237, "1");
            Type(dlg, 1008, "0");
            break;
        case 3:
            Type(dlg, 1008, "4");
            Type(dlg, 1237, "0");
            break;
        case 4: Type(dlg, 1237, "1"); break;
        default: return IDCANCEL;
        }
        return IDOK;
    });
    EXPECT_EQ(rounds, 4);
    const std::vector<CString> messages = Messages();
    ASSERT_EQ(messages.size(), 3u);
    for (const CString& m : messages)
        EXPECT_EQ(m, "Error:\nlink bit number error!");
    EXPECT_EQ(link->m_nKind, LINK_Q);
    EXPECT_EQ(link->m_nFirst, 1);
    EXPECT_EQ(link->m_nBits, 4);
}

TEST_F(LinkDlgTest, TypingIsCheckedAsItHappens)
{
    CString afterBits, afterLetters, afterLarge, afterKind;
    Open(link, [&](CDialog* dlg) {
        EXPECT_TRUE(Choose(dlg, 1006, "M"));
        Type(dlg, 1008, "9");
        afterBits = TextOf(dlg, 1008);
        Type(dlg, 1237, "2G");
        afterLetters = TextOf(dlg, 1237);
        Type(dlg, 1237, "FFF");
        afterLarge = TextOf(dlg, 1237);
        EXPECT_TRUE(Choose(dlg, 1006, "N"));
        afterKind = TextOf(dlg, 1237);
        Type(dlg, 1237, "1A");
        return IDOK;
    });
    EXPECT_EQ(afterBits, "8");
    EXPECT_EQ(afterLetters, "2") << "a character that is no hexadecimal digit is refused";
    EXPECT_EQ(afterLarge, "3F") << "cut to the 63 markers";
    EXPECT_EQ(afterKind, "1") << "a new kind starts at 1";
    EXPECT_EQ(link->m_nKind, LINK_N);
    EXPECT_EQ(link->m_nFirst, 0x1A);
    EXPECT_EQ(link->m_nBits, 8);
}

TEST_F(LinkDlgTest, CancelLeavesTheBlockAndItsNameAsTheyWere)
{
    Open(link, [&](CDialog* dlg) {
        EXPECT_TRUE(Choose(dlg, 1006, "Y"));
        EXPECT_TRUE(Choose(dlg, 1002, "L04"));
        Type(dlg, 1008, "3");
        return IDCANCEL;
    });
    EXPECT_EQ(link->m_strName, "L01");
    EXPECT_EQ(link->m_nKind, 0);
    EXPECT_EQ(link->m_nBits, 8);
    EXPECT_TRUE(Used(OK_L, 0));
    EXPECT_FALSE(Used(OK_L, 3));

    Open(link, [&](CDialog* dlg) {
        EXPECT_TRUE(Choose(dlg, 1002, "L04"));
        return IDOK;
    });
    EXPECT_EQ(link->m_strName, "L04");
    EXPECT_FALSE(Used(OK_L, 0));
    EXPECT_TRUE(Used(OK_L, 3));
}

} // namespace
} // namespace opdlgtest
