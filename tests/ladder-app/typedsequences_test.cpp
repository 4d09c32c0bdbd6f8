// The typing sequences users met in Tools > Data Registers' value cells,
// driven key by key as they were reported, with what they must give: Ctrl+A
// selects the cell's text and a key replaces it; a paste goes through the
// same check as typed keys (a value past the range or a text with a letter
// is refused, the cell stays as it was); a lone "-" is no value and is not
// committed. Each row prints its sequence and what it gave.
#include "tests/ladder-app/viewtools_fixture.h"
#include "tests/ladder-view/showprogram.h"

#include "ladder/view/dataregisterdlg.h"

#include <QApplication>
#include <QClipboard>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace ladtest {
namespace {

using TypedSequenceTest = ViewToolsTest;

// A step of a sequence: a key, or a paste of `paste` by Shift+Insert.
struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* paste = nullptr;
};
const Step kSelectAll{Qt::Key_A, Qt::ControlModifier};
Step Paste(const char* text)
{
    return {Qt::Key_Insert, Qt::ShiftModifier, text};
}

struct Row {
    const char* sequence;
    int signedData;
    std::vector<Step> steps;
    const char* shown; // the cell's text after the steps
    BYTE b1, b2, b3;   // the record when the cell is left (sign nibble, BCD digits)
};

// Unsigned registers take 0 .. 65535, signed ones -32768 .. 32767; every
// row starts from the register's 00000.
const std::vector<Row> kRows = {
    {"unsigned, Ctrl+A, Shift+Insert \"99999\"", 0, {kSelectAll, Paste("99999")}, "00000", 0x00, 0x00, 0x00},
    {"unsigned, Ctrl+A, Shift+Insert \"4x\"", 0, {kSelectAll, Paste("4x")}, "00000", 0x00, 0x00, 0x00},
    {"unsigned, Ctrl+A, Shift+Insert \"12345\"", 0, {kSelectAll, Paste("12345")}, "12345", 0x01, 0x23, 0x45},
    {"signed, Ctrl+A, \"-\", the cell left", 1, {kSelectAll, {Qt::Key_Minus}}, "-", 0x00, 0x00, 0x00},
    {"signed, Ctrl+A, \"7\"", 1, {kSelectAll, {Qt::Key_7}}, "7", 0x00, 0x00, 0x07},
};

} // namespace

TEST_F(TypedSequenceTest, ReportedDataRegisterSequencesGiveWhatWasTyped)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.sequence);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.SignedData = row.signedData; });
        std::string before, shown;
        BYTE record[3] = {0xFF, 0xFF, 0xFF};
        drive[IDD_LAD_DATA_REGISTERS] = [&](CDialog* d) {
            auto* dlg = dynamic_cast<CDataRegisterDlg*>(d);
            ClickRow(dlg->m_List, 0, 3);
            CEdit* edit = dlg->m_List.m_pValueEdit;
            EXPECT_NE(edit, nullptr);
            if (!edit)
                return IDCANCEL;
            CString t;
            edit->GetWindowText(t);
            before = t.GetString();
            QWidget* w = edit->GetWidget();
            w->setFocus();
            for (const Step& s : row.steps) {
                if (s.paste)
                    QApplication::clipboard()->setText(s.paste);
                QTest::keyClick(w, s.key, s.modifiers);
                vlm::PumpMessages(0);
            }
            edit->GetWindowText(t);
            shown = t.GetString();
            dlg->m_List.SetFocus();
            vlm::PumpMessages(0);
            std::memcpy(record, dlg->Record(0), 3);
            return IDCANCEL;
        };
        Command(ID_LAD_DATA_REGISTERS);
        char bytes[16];
        std::snprintf(bytes, sizeof bytes, "%02X %02X %02X", record[0], record[1], record[2]);
        std::cout << "[data registers] " << row.sequence << " -> cell \"" << before << "\" shows \"" << shown
                  << "\", the register holds " << bytes << "\n";
        EXPECT_EQ(before, "00000");
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(record[0], row.b1);
        EXPECT_EQ(record[1], row.b2);
        EXPECT_EQ(record[2], row.b3);
    }
}

} // namespace ladtest
