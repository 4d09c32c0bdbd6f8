// The data-register and analog-output tables and the comparison list,
// driven as a user drives them: cells clicked, kinds picked, values typed
// key by key; what each keeps and what it refuses; OK writes the tables
// back and marks the program modified, Cancel leaves everything.
#include "tests/ladder-app/viewtools_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "ladder/view/analogoutputdlg.h"
#include "ladder/view/dataregisterdlg.h"

#include <cstring>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>

namespace ladtest {
namespace {

using TableDialogsTest = ViewToolsTest;

// Bytes 1 .. 3 of a record (byte 0 holds the record's number).
BYTE* DrRecord(CRQ7LADDERView* v, int r)
{
    return v->Program().Params.DR + 2 + 10 * (r - 1);
}
BYTE* AqRecord(CRQ7LADDERView* v, int i)
{
    return v->Program().Params.DR + 2500 + 2 + 10 * i;
}

// The value edit over register row `row`: opened by a click, typed into
// key by key, closed by the focus going back to the list.
CString TypeValue(CDataRegisterDlg* dlg, int row, const char* keys, bool escape = false)
{
    ViewToolsTest::ClickRow(dlg->m_List, row, 3);
    CEdit* edit = dlg->m_List.m_pValueEdit;
    if (!edit)
        return "(no edit)";
    QWidget* w = edit->GetWidget();
    for (const char* k = keys; *k; ++k) {
        if (*k == '<')
            QTest::keyClick(w, Qt::Key_Home);
        else
            QTest::keyClicks(w, QString(QChar(*k)));
        vlm::PumpMessages(0);
    }
    CString shown;
    edit->GetWindowText(shown);
    if (escape) {
        QTest::keyClick(w, Qt::Key_Escape);
        vlm::PumpMessages(0);
    }
    dlg->m_List.SetFocus();
    vlm::PumpMessages(0);
    return shown;
}

void PickKind(CDataRegisterDlg* dlg, int row, int item)
{
    ViewToolsTest::ClickRow(dlg->m_List, row, 2);
    ASSERT_NE(dlg->m_List.m_pCombo, nullptr);
    auto* c = qobject_cast<QComboBox*>(dlg->m_List.m_pCombo->GetWidget());
    ASSERT_NE(c, nullptr);
    c->setCurrentIndex(item);
    emit c->activated(item);
    vlm::PumpMessages(0);
    dlg->m_List.SetFocus();
    vlm::PumpMessages(0);
}

struct DrTypingCase {
    int signedData;
    const char* keys;  // '<' is Home
    const char* shown; // the edit's text after the keys
    BYTE b1, b2, b3;   // the record afterwards
};

TEST_F(TableDialogsTest, DataRegisterValuesTypedKeyByKey)
{
    const DrTypingCase cases[] = {
        {0, "65535", "65535", 0x06, 0x55, 0x35},
        {0, "655356", "65535", 0x06, 0x55, 0x35}, // a sixth digit is refused
        {0, "65536", "6553", 0x00, 0x65, 0x53},   // 65536 does not fit
        {0, "-12", "12", 0x00, 0x00, 0x12},        // no sign without signed data
        {0, "", "00000", 0x00, 0x00, 0x00}, // nothing typed
        {1, "-32768", "-32768", 0x13, 0x27, 0x68},
        {1, "32768", "3276", 0x00, 0x32, 0x76},
        {1, "-32769", "-3276", 0x10, 0x32, 0x76},
        {1, "12-", "12", 0x00, 0x00, 0x12},       // a minus sign only in front
        {1, "-5<-", "-5", 0x10, 0x00, 0x05},      // and only one
        {1, "123456", "12345", 0x00, 0x00, 0x00}, // the sixth place is the sign's (12345 > 32767)
    };
    for (const DrTypingCase& c : cases) {
        SCOPED_TRACE(c.keys);
        SCOPED_TRACE(c.signedData);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SignedData = c.signedData; });
        CString shown;
        BYTE record[3] = {};
        drive[IDD_LAD_DATA_REGISTERS] = [&](CDialog* d) {
            auto* dlg = dynamic_cast<CDataRegisterDlg*>(d);
            shown = TypeValue(dlg, 0, c.keys);
            std::memcpy(record, dlg->Record(0), 3);
            return IDCANCEL;
        };
        Command(ID_LAD_DATA_REGISTERS);
        EXPECT_EQ(shown, c.shown);
        if (std::strcmp(c.keys, "123456") != 0) {
            EXPECT_EQ(record[0], c.b1);
            EXPECT_EQ(record[1], c.b2);
            EXPECT_EQ(record[2], c.b3);
        }
        EXPECT_EQ(DrRecord(view, 1)[0], 0) << "Cancel leaves the view's table";
    }
}

TEST_F(TableDialogsTest, DataRegisterKindsAndRegisterNumbers)
{
    DrRecord(view, 2)[0] = 0x10; // DR02 = -32768
    DrRecord(view, 2)[1] = 0x32;
    DrRecord(view, 2)[2] = 0x68;
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SignedData = 1; });
    view->GetDocument()->SetModifiedFlag(FALSE);
    drive[IDD_LAD_DATA_REGISTERS] = [&](CDialog* d) {
        auto* dlg = dynamic_cast<CDataRegisterDlg*>(d);
        CRegisterListCtrl& list = dlg->m_List;
        EXPECT_EQ(list.GetItemCount(), 241);
        EXPECT_EQ(list.GetItemText(0, 1), "DR01");
        EXPECT_EQ(list.GetItemText(239, 1), "DRF0");
        EXPECT_EQ(list.GetItemText(1, 2), "N ");
        EXPECT_EQ(list.GetItemText(1, 3), "-03268");
        EXPECT_EQ(list.GetItemText(0, 4), "-32768~32767");
        // DR as the kind of DR01: number 01, its range.
        PickKind(dlg, 0, 7);
        EXPECT_EQ(list.GetItemText(0, 2), "DR");
        EXPECT_EQ(list.GetItemText(0, 3), "01");
        EXPECT_EQ(list.GetItemText(0, 4), "01~F0");
        EXPECT_EQ(dlg->Record(0)[0], 0x80);
        EXPECT_EQ(TypeValue(dlg, 0, "F1"), "F");
        EXPECT_EQ(TypeValue(dlg, 0, "F0"), "F0");
        EXPECT_EQ(dlg->Record(0)[1], 0xF0);
        // No register 00: the second 0 is refused.
        EXPECT_EQ(TypeValue(dlg, 0, "001"), "01");
        EXPECT_EQ(dlg->Record(0)[1], 1);
        EXPECT_EQ(list.GetItemText(0, 3), "01");
        // V takes 1 .. 8 only.
        PickKind(dlg, 2, 1);
        EXPECT_EQ(list.GetItemText(2, 4), "01~08");
        EXPECT_EQ(TypeValue(dlg, 2, "9A8"), "8");
        EXPECT_EQ(dlg->Record(2)[1], 8);
        // Esc leaves the cell and the record.
        EXPECT_EQ(TypeValue(dlg, 2, "3", true), "3");
        EXPECT_EQ(dlg->Record(2)[1], 8);
        EXPECT_EQ(list.GetItemText(2, 3), "08");
        // The value edit moved down a row works on that row, with its limit.
        ViewToolsTest::ClickRow(list, 1, 3);
        if (!list.m_pValueEdit) {
            ADD_FAILURE() << "no value edit";
            return IDCANCEL;
        }
        EXPECT_EQ(list.m_pValueEdit->Format().Low, -32768);
        EXPECT_EQ(list.m_pValueEdit->Format().High, 32767);
        QTest::keyClick(list.m_pValueEdit->GetWidget(), Qt::Key_Down);
        vlm::PumpMessages(0);
        if (!list.m_pValueEdit) {
            ADD_FAILURE() << "the edit did not move";
            return IDCANCEL;
        }
        EXPECT_EQ(list.m_pValueEdit->m_nRow, 2);
        EXPECT_EQ(list.m_nCurrentRow, 2);
        EXPECT_EQ(list.m_pValueEdit->Format().Low, 1);
        EXPECT_EQ(list.m_pValueEdit->Format().High, 8);
        list.SetFocus();
        vlm::PumpMessages(0);
        // Back to a constant.
        PickKind(dlg, 2, 0);
        EXPECT_EQ(list.GetItemText(2, 3), "00000");
        EXPECT_EQ(list.GetItemText(2, 4), "-32768~32767");
        EXPECT_EQ(dlg->Record(2)[0], 0);
        // The name column and the last empty row open nothing.
        ViewToolsTest::ClickRow(list, 5, 1);
        list.EnsureVisible(240, FALSE);
        vlm::PumpMessages(0);
        ViewToolsTest::ClickRow(list, 240, 3);
        EXPECT_EQ(list.m_pValueEdit, nullptr);
        EXPECT_EQ(list.m_pCombo, nullptr);
        list.EnsureVisible(0, FALSE);
        ViewToolsTest::Shot(dlg, "ladder-data-registers.png");
        return IDOK;
    };
    Command(ID_LAD_DATA_REGISTERS);
    EXPECT_EQ(DrRecord(view, 1)[0], 0x80);
    EXPECT_EQ(DrRecord(view, 1)[1], 0x01);
    EXPECT_EQ(DrRecord(view, 3)[0], 0x00);
    EXPECT_EQ(DrRecord(view, 2)[0], 0x10);
    EXPECT_TRUE(view->GetDocument()->IsModified());
    // OK without a change leaves the program unmodified.
    view->GetDocument()->SetModifiedFlag(FALSE);
    drive[IDD_LAD_DATA_REGISTERS] = [](CDialog*) { return IDOK; };
    Command(ID_LAD_DATA_REGISTERS);
    EXPECT_FALSE(view->GetDocument()->IsModified());
    // Not while online.
    view->SetOnlineMode(1);
    EXPECT_FALSE(State(ID_LAD_DATA_REGISTERS).enabled);
    EXPECT_FALSE(State(ID_LAD_ANALOG_OUTPUTS).enabled);
    view->SetOnlineMode(0);
    EXPECT_TRUE(State(ID_LAD_DATA_REGISTERS).enabled);
}

// The kind list opened as a user opens it: a click on the kind cell, then
// on the list's arrow. The list drops and stays until an entry is chosen.
TEST_F(TableDialogsTest, DataRegisterKindListDropsOnItsArrow)
{
    drive[IDD_LAD_DATA_REGISTERS] = [&](CDialog* d) {
        auto* dlg = dynamic_cast<CDataRegisterDlg*>(d);
        CRegisterListCtrl& list = dlg->m_List;
        QApplication::setActiveWindow(dlg->GetWidget()->window());
        vlm::PumpMessages(5);
        ViewToolsTest::ClickRow(list, 3, 2);
        if (!list.m_pCombo) {
            ADD_FAILURE() << "no kind list";
            return IDCANCEL;
        }
        auto* c = qobject_cast<QComboBox*>(list.m_pCombo->GetWidget());
        if (!c) {
            ADD_FAILURE() << "not a drop-down list";
            return IDCANCEL;
        }
        QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(c->width() - 6, c->height() / 2));
        vlm::PumpMessages(5);
        EXPECT_NE(list.m_pCombo, nullptr) << "the list closed on its arrow";
        if (!list.m_pCombo)
            return IDCANCEL;
        EXPECT_TRUE(c->view()->isVisible());
        // The user picks DR (the eighth entry) in the dropped list, a moment
        // later (a release right after the drop only ends the press).
        vlm::PumpMessages(QApplication::doubleClickInterval() + 100);
        QAbstractItemView* items = c->view();
        const QRect at = items->visualRect(items->model()->index(7, 0));
        QTest::mouseClick(items->viewport(), Qt::LeftButton, Qt::NoModifier, at.center());
        vlm::PumpMessages(5);
        list.SetFocus();
        vlm::PumpMessages(5);
        EXPECT_EQ(list.GetItemText(3, 2), "DR");
        EXPECT_EQ(list.GetItemText(3, 4), "01~F0");
        return IDCANCEL;
    };
    Command(ID_LAD_DATA_REGISTERS);
}

// ---- Analog outputs ------------------------------------------------------------------------

struct AqValueCase {
    int type;
    const char* typed;
    bool kept;
    BYTE b2, b3;        // the constant's BCD bytes afterwards
    const char* value;  // the value part of the description
};

CString Description(int type, const char* label, const char* value)
{
    return LoadText(IDS_LAD_AQ_TYPE_0 + UINT(type)) + label + LoadText(IDS_LAD_AQ_VALUE_LABEL) + value;
}

TEST_F(TableDialogsTest, AnalogOutputValuesInVoltsAndMilliamperes)
{
    const AqValueCase cases[] = {
        {0, "4095", true, 0x10, 0x00, "10.00 V"},
        {0, "4096", false, 0, 0, nullptr},
        {1, "2047", true, 0x05, 0x00, "20.00 mA"},
        {1, "2048", false, 0, 0, nullptr},
        {1, "4095", false, 0, 0, nullptr},
        {0, "1", true, 0x00, 0x00, "00.00 V"},
        {0, "2", true, 0x00, 0x00, "00.00 V"},
        {0, "3", true, 0x00, 0x01, "00.01 V"},
        {2, "2048", true, 0x05, 0x00, "05.00 V"},
        {3, "1024", true, 0x02, 0x50, "10.00 mA"},
        {0, "12a", false, 0, 0, nullptr},
    };
    for (const AqValueCase& c : cases) {
        SCOPED_TRACE(c.typed);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SettingsBlock[7][0] = c.type; }); // output 1
        std::memset(AqRecord(view, 1), 0, 3);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SettingsBlock[11][0] = 0; });
        CString field, description;
        BYTE record[3] = {};
        drive[IDD_LAD_ANALOG_OUTPUTS] = [&](CDialog* d) {
            auto* dlg = dynamic_cast<CAnalogOutputDlg*>(d);
            Type(dlg, CAnalogOutputDlg::ValueEdit(1), c.typed);
            field = ItemText(dlg, CAnalogOutputDlg::ValueEdit(1));
            description = ItemText(dlg, CAnalogOutputDlg::DescriptionText(1));
            std::memcpy(record, dlg->AqTable + 12, 3);
            return IDOK;
        };
        Command(ID_LAD_ANALOG_OUTPUTS);
        if (c.kept) {
            EXPECT_EQ(field, c.typed);
            EXPECT_EQ(record[1], c.b2);
            EXPECT_EQ(record[2], c.b3);
            EXPECT_EQ(description, Description(c.type, "  DRD5", c.value));
            EXPECT_EQ(view->Program().SettingsBlock[11][0], std::atoi(c.typed));
        } else {
            // The last key is refused; the digits before it are a value, stored.
            const std::string before(c.typed, std::strlen(c.typed) - 1);
            EXPECT_EQ(field, before.c_str());
            EXPECT_EQ(view->Program().SettingsBlock[11][0], std::atoi(before.c_str()));
        }
    }
}

TEST_F(TableDialogsTest, AnalogOutputTypesSourcesAndOpening)
{
    // Output 0: 10.00 V with no raw value yet; output 2: a current type
    // opening with the same record; output 3: DR05 as its source.
    for (int i : {0, 2}) {
        AqRecord(view, i)[1] = 0x10;
        AqRecord(view, i)[2] = 0x00;
    }
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.SettingsBlock[6][0] = 0;
        prog.SettingsBlock[8][0] = 1;
        prog.SettingsBlock[9][0] = 0;
    });
    AqRecord(view, 3)[0] = 0x80;
    AqRecord(view, 3)[1] = 0x05;
    ShowChangedProgram(*view, [&](CLadderProgram& prog) {
        prog.SettingsBlock[7][0] = 0;
        prog.SettingsBlock[11][0] = 3000;
    });
    view->GetDocument()->SetModifiedFlag(FALSE);
    drive[IDD_LAD_ANALOG_OUTPUTS] = [&](CDialog* d) {
        auto* dlg = dynamic_cast<CAnalogOutputDlg*>(d);
        EXPECT_EQ(ItemText(dlg, CAnalogOutputDlg::ValueEdit(0)), "4095");
        EXPECT_EQ(ItemText(dlg, CAnalogOutputDlg::ValueEdit(2)), "2047");
        EXPECT_EQ(ItemText(dlg, CAnalogOutputDlg::DescriptionText(0)), Description(0, "  DRD4", "10.00 V"));
        EXPECT_FALSE(dlg->GetDlgItem(int(CAnalogOutputDlg::ValueEdit(3)))->IsWindowVisible());
        EXPECT_TRUE(dlg->GetDlgItem(int(CAnalogOutputDlg::RegisterEdit(3)))->IsWindowVisible());
        EXPECT_EQ(ItemText(dlg, CAnalogOutputDlg::RegisterEdit(3)), "05");
        EXPECT_EQ(ItemText(dlg, CAnalogOutputDlg::DescriptionText(3)), LoadText(IDS_LAD_AQ_TYPE_0));
        // Output 1 (3000) to a current type: 2047, 20.00 mA; back: 05.00 V.
        auto pick = [&](UINT id, int index) {
            auto* c = qobject_cast<QComboBox*>(dlg->GetDlgItem(int(id))->GetWidget());
            c->setCurrentIndex(index);
            emit c->activated(index);
            vlm::PumpMessages(0);
        };
        pick(CAnalogOutputDlg::TypeCombo(1), 1);
        EXPECT_EQ(ItemText(dlg, CAnalogOutputDlg::ValueEdit(1)), "2047");
        EXPECT_EQ(dlg->AqTable[13], 0x05);
        EXPECT_EQ(ItemText(dlg, CAnalogOutputDlg::DescriptionText(1)), Description(1, "  DRD5", "20.00 mA"));
        pick(CAnalogOutputDlg::TypeCombo(1), 0);
        EXPECT_EQ(ItemText(dlg, CAnalogOutputDlg::ValueEdit(1)), "2047");
        EXPECT_EQ(ItemText(dlg, CAnalogOutputDlg::DescriptionText(1)), Description(0, "  DRD5", "05.00 V"));
        // Output 1 from DR: number 01; the 1 of F1 refused (F is register
        // 0F), F0 stored.
        pick(CAnalogOutputDlg::SourceCombo(1), 7);
        EXPECT_EQ(dlg->AqTable[12], 0x80);
        EXPECT_EQ(ItemText(dlg, CAnalogOutputDlg::RegisterEdit(1)), "01");
        Type(dlg, CAnalogOutputDlg::RegisterEdit(1), "F1");
        EXPECT_EQ(ItemText(dlg, CAnalogOutputDlg::RegisterEdit(1)), "F");
        EXPECT_EQ(dlg->AqTable[13], 0x0F);
        Type(dlg, CAnalogOutputDlg::RegisterEdit(1), "F0");
        EXPECT_EQ(dlg->AqTable[13], 0xF0);
        Type(dlg, CAnalogOutputDlg::RegisterEdit(1), "01");
        EXPECT_EQ(dlg->AqTable[13], 1);
        // V sources take 1 .. 8.
        pick(CAnalogOutputDlg::SourceCombo(2), 1);
        Type(dlg, CAnalogOutputDlg::RegisterEdit(2), "9");
        EXPECT_EQ(ItemText(dlg, CAnalogOutputDlg::RegisterEdit(2)), "01");
        Type(dlg, CAnalogOutputDlg::RegisterEdit(2), "A");
        EXPECT_EQ(ItemText(dlg, CAnalogOutputDlg::RegisterEdit(2)), "01");
        ViewToolsTest::Shot(dlg, "ladder-analog-outputs.png");
        return IDOK;
    };
    Command(ID_LAD_ANALOG_OUTPUTS);
    EXPECT_EQ(AqRecord(view, 1)[0], 0x80);
    EXPECT_EQ(AqRecord(view, 1)[1], 0x01);
    EXPECT_EQ(view->Program().SettingsBlock[7][0], 0);
    EXPECT_EQ(view->Program().SettingsBlock[10][0], 4095);
    EXPECT_TRUE(view->GetDocument()->IsModified());
    // Cancel leaves the view as it was.
    view->GetDocument()->SetModifiedFlag(FALSE);
    drive[IDD_LAD_ANALOG_OUTPUTS] = [&](CDialog* d) {
        Type(d, CAnalogOutputDlg::ValueEdit(0), "100");
        return IDCANCEL;
    };
    Command(ID_LAD_ANALOG_OUTPUTS);
    EXPECT_EQ(view->Program().SettingsBlock[10][0], 4095);
    EXPECT_FALSE(view->GetDocument()->IsModified());
}

// ---- Comparison list -----------------------------------------------------------------------

TEST_F(TableDialogsTest, ComparisonListFilledFromFindingsAndClicked)
{
    view->ShowCheckFindings({});
    CCheckListDlg* dlg = view->Tools().CheckListDialog();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->IsWindowVisible());
    ASSERT_EQ(dlg->m_List.GetItemCount(), 1);
    EXPECT_EQ(dlg->m_List.GetItemText(0, 1), "0");
    EXPECT_EQ(dlg->m_List.GetItemText(0, 2), Text(IDS_LAD_CHECK_NONE));
    view->SetCursor(0, 3);
    ClickRow(dlg->m_List, 0);
    EXPECT_EQ(Cursor(), std::make_pair(0, 3));

    view->ShowCheckFindings({{0, 1, 1}, {7, 3, 2}, {12, 3, 3}, {20, 2, 4}});
    ASSERT_EQ(dlg->m_List.GetItemCount(), 4);
    EXPECT_EQ(dlg->m_List.GetColumnCount(), 4);
    const char* rows[] = {"001", "008", "013", "021"};
    for (int i = 0; i < 4; ++i) {
        CString number;
        number.Format("%.3d", i + 1);
        EXPECT_EQ(dlg->m_List.GetItemText(i, 1), number);
        EXPECT_EQ(dlg->m_List.GetItemText(i, 2), rows[i]);
        EXPECT_EQ(dlg->m_List.GetItemText(i, 3), Text(IDS_LAD_CHECK_CONTACT + UINT(i)));
    }
    ClickRow(dlg->m_List, 1);
    EXPECT_EQ(Cursor(), std::make_pair(6, 7));
    ClickRow(dlg->m_List, 3);
    EXPECT_EQ(Cursor(), std::make_pair(5, 20)); // the link right of element 2
    EXPECT_TRUE(dlg->m_List.GetItemState(3, LVIS_SELECTED) & LVIS_SELECTED);
    Shot(dlg, "ladder-comparison-list.png");
    // Showing new findings replaces the lines.
    view->ShowCheckFindings({{4, 0, 1}});
    ASSERT_EQ(dlg->m_List.GetItemCount(), 1);
    EXPECT_EQ(dlg->m_List.GetItemText(0, 2), "005");
    EXPECT_EQ(dlg->m_List.GetColumnCount(), 4);
}

} // namespace
} // namespace ladtest
