// The view's entry table command: the simulation's input events, edited on
// a copy that the dialog's OK hands back.
#include "shell/entrytabledlg.h"
#include "ladder/view/ladderdocument.h"
#include "ladder/view/rq7ladderview.h"

namespace {
// The ladder editor's texts of the entry table.
const EntryTableTexts kLadderEntryTexts = {61651, 61652, 61653, 61654, 64916, 64917};
} // namespace

void CRQ7LADDERView::OnEntryTable()
{
    const std::vector<EntryRecord> before = EntryRecords;
    CEntryTableDlg dlg(kLadderEntryTexts, nullptr);
    dlg.m_pTarget = &EntryRecords;
    // The ladder's page shows the three note texts without keeping them.
    dlg.m_Page.m_bStoreTexts = false;
    dlg.DoModal();
    // The entries are saved with the program.
    if (EntryRecords != before)
        if (CLadderDocument* doc = GetDocument())
            doc->SetModifiedFlag(TRUE);
}
