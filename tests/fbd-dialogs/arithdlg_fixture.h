// The analog function block and Modbus dialogs' tests: the operand dialogs'
// running VLMFBD (a data-link model: 31 AS, 31 MD, 30 PID, 15 MX, 240 DR,
// 250 MU), numbered blocks placed as a loaded program has them, and the
// user's hands on the dialogs' fields.
#pragma once
#include "tests/fbd-dialogs/operanddlg_fixture.h"

#include "fbd/model/funcblocks.h"

#include <QAbstractItemView>

#include <string>
#include <vector>

namespace arithtest {

class ArithDlgTest : public opdlgtest::OperandDlgTest {
protected:
    // A block of the type with its number taken in the operand table.
    template <class Block>
    Block* PlaceNumbered(int type, int number, int x = 40, int y = 40)
    {
        auto* b = dynamic_cast<Block*>(Place(type, x, y));
        EXPECT_NE(b, nullptr);
        if (!b)
            return nullptr;
        b->m_nNumber = number;
        table->Use(KindOf(type), number);
        return b;
    }

    static int KindOf(int type)
    {
        switch (type) {
        case BT_DR: return OK_DR;
        case BT_AS: return OK_AS;
        case BT_MD: return OK_MD;
        case BT_PID: return OK_PID;
        case BT_MX: return OK_MX;
        case BT_MU: return OK_MU;
        default: return -1;
        }
    }

    // Selects the whole text of a field and types the keys over it, one by
    // one (each passes the field's filter).
    static void Overtype(CDialog* dlg, UINT id, const char* keys)
    {
        auto* edit = qobject_cast<QLineEdit*>(Widget(dlg, id));
        ASSERT_NE(edit, nullptr) << "control " << id;
        edit->setFocus();
        edit->selectAll();
        if (*keys)
            Keys(edit, keys);
        else
            Key(edit, Qt::Key_Backspace, QString(QChar(8)));
    }
    // Types the keys at the end of the field's text.
    static void Append(CDialog* dlg, UINT id, const char* keys)
    {
        auto* edit = qobject_cast<QLineEdit*>(Widget(dlg, id));
        ASSERT_NE(edit, nullptr) << "control " << id;
        edit->setFocus();
        Key(edit, Qt::Key_End);
        Keys(edit, keys);
    }
    static bool Enabled(CDialog* dlg, UINT id)
    {
        QWidget* w = Widget(dlg, id);
        return w && w->isEnabled();
    }

    // One row of a filter table: keys typed over the whole text of a field
    // holding `start`, and the text the field shows then.
    struct FilterCase {
        const char* start;
        const char* keys;
        const char* shown;
    };
    // Runs the rows on field `id` of the open dialog; each row starts from
    // its own text, typed over what the field holds.
    static void CheckFilter(CDialog* dlg, UINT id, const std::vector<FilterCase>& rows)
    {
        for (const FilterCase& row : rows) {
            Overtype(dlg, id, row.start);
            ASSERT_EQ(TextOf(dlg, id), row.start) << "start text of row " << row.keys;
            Append(dlg, id, row.keys);
            EXPECT_EQ(TextOf(dlg, id), row.shown) << "control " << id << ": \"" << row.start << "\" + \""
                                                  << row.keys << "\"";
        }
    }
};

} // namespace arithtest
