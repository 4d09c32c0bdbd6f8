// The view's commands that open the list dialogs: Parameters List,
// Properties (the same list for the selected blocks), Symbol and the
// simulation's entry table.
#include "fbd/view/vorlopcview.h"

#include "fbd/model/blocktypes.h"
#include "shell/entrytabledlg.h"
#include "fbd/dialogs/listdlgres.h"
#include "fbd/dialogs/paramlistdlg.h"
#include "fbd/dialogs/symboldlg.h"
#include "fbd/model/diagramdocument.h"

namespace {
void RunParamList(CVorloPCView& view, int mode)
{
    CViewEditHost& host = view.EditHost();
    CParamListDlg dlg(&host.Diagram().m_BlockList, &host.SelBlocks(),
                      [&host](int index) { host.EditBlockProperties(index); });
    dlg.m_nMode = mode;
    CDiagramDocument* doc = view.GetDocument();
    dlg.m_pModel = doc ? doc->CurrentModel.get() : nullptr;
    dlg.DoModal();
}
} // namespace

void CVorloPCView::OnParametersList()
{
    RunParamList(*this, CParamListDlg::MODE_ALL);
}

void CVorloPCView::OnUpdateParametersList(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!Online() && !KeypadMode && m_BlockList.GetCount() > 0);
}

void CVorloPCView::OnProperties()
{
    RunParamList(*this, CParamListDlg::MODE_SELECTED);
}

void CVorloPCView::OnUpdateProperties(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_selection.Blocks().empty() && !Online());
}

void CVorloPCView::OnSymbol()
{
    if (CDiagramDocument* doc = GetDocument())
        doc->SetModifiedFlag(TRUE);
    if (!SymbolDialog)
        SymbolDialog = new CSymbolDlg(&EditHost().Diagram().m_BlockList, this);
    if (SymbolDialog->GetSafeHwnd())
        SymbolDialog->DestroyWindow();
    if (!SymbolDialog->Create(nullptr))
        return;
    // Centred across the view, its top at half the view's height less a
    // third of its own.
    CRect view, dlg;
    GetWindowRect(&view);
    SymbolDialog->GetWindowRect(&dlg);
    const int left = view.left + view.Width() / 2 - dlg.Width() / 2;
    const int top = view.top + view.Height() / 2 - dlg.Height() / 3;
    SymbolDialog->SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SymbolDialog->UpdateData(FALSE);
    SymbolDialog->ShowWindow(SW_SHOW);
}

namespace {
// The diagram editor's texts of the entry table.
const EntryTableTexts kDiagramEntryTexts = {IDS_ENTRY_WORD, IDS_ENTRY_LIMIT, IDS_ENTRY_ROOT, IDS_ENTRY_HEADING,
                                            IDS_ENTRY_STATE_ON, IDS_ENTRY_STATE_OFF};
} // namespace

void CVorloPCView::OnEntryTable()
{
    const std::vector<EntryRecord> before = Settings.EntryRecords;
    CEntryTableDlg dlg(kDiagramEntryTexts, nullptr);
    dlg.m_pTarget = &Settings.EntryRecords;
    dlg.DoModal();
    // The entries are saved with the program: changed ones make the document
    // modified, so that closing it asks before they are lost.
    if (Settings.EntryRecords != before)
        if (CDiagramDocument* doc = GetDocument())
            doc->SetModifiedFlag(TRUE);
}
