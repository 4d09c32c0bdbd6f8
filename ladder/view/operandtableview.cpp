// The view's operand table window: shown and hidden by the view's commands.
#include "ladder/editors/operandtabledlg.h"
#include "ladder/view/rq7ladderview.h"

void CRQ7LADDERView::ShowOperandTable(int kind)
{
    COperandTableDlg& table = m_Tools.OperandTable() ? *m_Tools.OperandTable() : m_Tools.RenewOperandTable();
    m_Tools.SetOperandTableKind(kind);
    if (table.GetSafeHwnd() && table.IsWindowVisible()) {
        table.ShowWindow(SW_HIDE);
        return;
    }
    table.m_pView = this;
    table.m_pNotes = Notes();
    table.m_nKind = kind;
    if (!table.GetSafeHwnd())
        table.Create(135, this);
    table.InitList();
    table.ShowWindow(SW_SHOW);
}
