// The label dialog of the blocks without parameters of their own.
#include "tests/fbd-dialogs/operanddlg_fixture.h"

#include "fbd/dialogs/blocklabeldlg.h"
#include "fbd/dialogs/operanddlgres.h"

namespace opdlgtest {
namespace {

using LabelDlgTest = OperandDlgTest;

// The placed blocks stay in the diagram, so the B numbers run on from case to case and the order
// of the table matters. High and Low have names of their own and use up no B number. The
// description is the name, a space and a word for the type; for BT_DIF and BT_DDIF that word is
// empty and the space remains.
TEST_F(LabelDlgTest, CaptionAndDescriptionNameTheBlock)
{
    const struct {
        int type;
        const char* caption; // null: the template's
        const char* description;
    } cases[] = {
        {BT_HIGH, "High", "High001 1 status"},
        {BT_LOW, "Low", "Low001 1 status"},
        {BT_PULSE, nullptr, "B001 Pulse"},
        {BT_RS, nullptr, "B002 RS"},
        {BT_DIF, nullptr, "B003 "},
        {BT_DDIF, nullptr, "B004 "},
        {BT_AND, nullptr, "B005 And"},
        {BT_ANDEDGE, nullptr, "B006 AndE"},
        {BT_NAND, nullptr, "B007 Nand"},
        {BT_NANDEDGE, nullptr, "B008 NandE"},
        {BT_OR, nullptr, "B009 OR"},
        {BT_NOR, nullptr, "B010 NOR"},
        {BT_XOR, nullptr, "B011 XOR"},
        {BT_NOT, nullptr, "B012 NOT"},
    };
    int x = 40;
    for (const auto& c : cases) {
        CItemBase* b = Place(c.type, x, 40);
        // Moves on so that the blocks do not lie on top of each other.
        x += 70;
        SCOPED_TRACE(b->m_strName.GetString());
        CString caption, description;
        Open(b, [&](CDialog* dlg) {
            EXPECT_EQ(dlg->GetTemplateId(), 250u);
            caption = Caption(dlg);
            description = TextOf(dlg, IDC_DESCRIPTION);
            if (c.type == BT_HIGH)
                Shoot(dlg, "label-high");
            if (c.type == BT_NANDEDGE)
                Shoot(dlg, "label-nande");
            Type(dlg, IDC_LABEL, "note");
            return IDOK;
        });
        // A null caption in the table stands for the template's own, "Block".
        EXPECT_EQ(caption, c.caption ? c.caption : "Block");
        EXPECT_EQ(description, c.description);
        EXPECT_EQ(b->m_strLabel, "note");
        EXPECT_EQ(b->m_nType, c.type);
    }
}

// The description field accepts typing, but nothing typed there may reach the block, whether the
// dialog ends with Cancel or OK.
TEST_F(LabelDlgTest, OnlyTheLabelComesBackAndCancelKeepsIt)
{
    CItemBase* gate = Place(BT_XOR, 40, 40);
    gate->SetLabel("old");
    Open(gate, [&](CDialog* dlg) {
        Type(dlg, IDC_DESCRIPTION, "typed over");
        Type(dlg, IDC_LABEL, "new");
        return IDCANCEL;
    });
    EXPECT_EQ(gate->m_strLabel, "old");
    EXPECT_EQ(gate->m_strName, "B001");

    Open(gate, [&](CDialog* dlg) {
        Type(dlg, IDC_DESCRIPTION, "typed over");
        Type(dlg, IDC_LABEL, "");
        return IDOK;
    });
    EXPECT_EQ(gate->m_strLabel, "") << "an empty label is stored as empty";
    EXPECT_EQ(gate->m_strName, "B001");
    EXPECT_EQ(gate->m_strValue, "");
    // The text is built from the type and the name, so it must come out the same after the
    // description field was typed over.
    EXPECT_EQ(BlockLabelDescription(BT_XOR, gate->m_strName), "B001 XOR");
}

// The handler is there to notice a dialog that should not appear: Open must return without running
// it, and opened stays false.
TEST_F(LabelDlgTest, SplitPointsOpenNothingAndLeaveTheDocumentAlone)
{
    CItemBase* s = NewBlockOfClass(BT_SPLIT);
    ASSERT_NE(s, nullptr);
    s->SetName("1");
    // Added directly to the diagram, after it has been given its name.
    view->Diagram().AddBlockWithPins(s);
    bool opened = false;
    Open(s, [&](CDialog*) {
        opened = true;
        return IDOK;
    });
    EXPECT_FALSE(opened);
    EXPECT_FALSE(doc->IsModified());
}

} // namespace
} // namespace opdlgtest
