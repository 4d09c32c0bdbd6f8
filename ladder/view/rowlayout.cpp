// Commands that change the program's frame: the conversion between 4- and
// 6-element rows, Change Model, and Clear Row Comments.
#include "ladder/view/ladderframe.h"
#include "ladder/view/ladres.h"
#include "ladder/view/ladtools.h"
#include "ladder/view/ladderdocument.h"
#include "ladder/view/rq7ladderview.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

void ShowRefusal(CWnd* view, UINT textId)
{
    ::MessageBox(view->GetSafeHwnd(), LoadText(textId), LoadText(IDS_LAD_MESSAGE_CAPTION), MB_OK);
}

// Rewrites program rows 0 .. 199 from `from` to `to` characters a row: the
// first three contact cells keep their place, the coil cell stays last, the
// other cells are blank (text) and 0 (links).
void RewriteRows(BYTE* text, BYTE* link, int from, int to)
{
    const std::vector<BYTE> oldText(text, text + LAD_GRID_BYTES);
    const std::vector<BYTE> oldLink(link, link + LAD_GRID_BYTES);
    std::fill(text, text + LAD_GRID_BYTES, BYTE(' '));
    std::fill(link, link + LAD_GRID_BYTES, BYTE(0));
    for (int r = 0; r < 200; ++r) {
        for (auto [grid, old] : {std::pair{text, &oldText}, std::pair{link, &oldLink}}) {
            std::memcpy(grid + r * to, old->data() + r * from, 12);
            std::memcpy(grid + r * to + to - 4, old->data() + r * from + from - 4, 4);
        }
    }
}

} // namespace

void CRQ7LADDERView::OnFourElementRows()
{
    if (RowLayout == 0)
        return;
    // Nothing may live in contact cells 3 and 4, nor a vertical link reach them.
    for (int r = 0; r < 200; ++r) {
        const BYTE* t = LadderTextGrid + r * 24;
        const BYTE* l = LadderLinkGrid + (r + 1) * 24;
        const bool used = t[13] != ' ' || t[14] != ' ' || t[17] != ' ' || t[18] != ' ';
        const bool linked = r < 199 && (l[14] != 0 || l[18] != 0);
        if (used || linked) {
            ShowRefusal(this, IDS_LAD_NO_FOUR_ELEMENTS);
            return;
        }
    }
    RewriteRows(LadderTextGrid, LadderLinkGrid, 24, 16);
    const LadderCursor cursor = FindCursor();
    DisplayedRows += 100;
    RowLayout = 0;
    ApplyRowLayout();
    if (cursor.Column > 6)
        SetCursor(6, cursor.Row);
    // The buffer's rows have the old width.
    EmptyCopyBuffer();
    m_Undo.Restart();
    OnInitialUpdate();
    SaveUndoSnapshot();
    RecountUsage();
    MarkModified();
    Invalidate();
}

void CRQ7LADDERView::OnSixElementRows()
{
    if (RowLayout == 1)
        return;
    // The conversion drops program rows 200 .. 299 and everything after row 199.
    bool fits = true;
    int seen = 0;
    for (int d = 0; d < DisplayedRows && fits; ++d) {
        if (RowFlagTable[d] == 1) {
            if (seen >= 200)
                fits = false;
            continue;
        }
        if (seen >= 200 && !IsRowEmpty(d))
            fits = false;
        ++seen;
    }
    if (!fits) {
        ShowRefusal(this, IDS_LAD_NO_SIX_ELEMENTS);
        return;
    }
    RowLayout = 1;
    ApplyRowLayout();
    RewriteRows(LadderTextGrid, LadderLinkGrid, 16, 24);
    const LadderCursor cursor = FindCursor();
    DisplayedRows -= 100;
    if (cursor.Row > 199 || cursor.Row >= DisplayedRows) {
        SetCursor(0, 0);
        ScrollToRow(0);
    }
    EmptyCopyBuffer();
    m_Undo.Restart();
    RefreshScrollRange();
    SaveUndoSnapshot();
    RecountUsage();
    MarkModified();
    Invalidate();
}

void CRQ7LADDERView::OnUpdateFourElementRows(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(RowLayout == 0);
    pCmdUI->Enable(!OnlineMode() && !SimulationRunning());
}

void CRQ7LADDERView::OnUpdateSixElementRows(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(RowLayout == 1);
    pCmdUI->Enable(!OnlineMode() && !SimulationRunning() && SmallProgram != 1);
}

void CRQ7LADDERView::OnChangeModel()
{
    CLadderDocument* doc = GetDocument();
    if (!doc)
        return;
    LadModelChoice choice;
    choice.ModelIndex = doc->m_nModelIndex;
    choice.Family = SmallProgram ? 1 : 0;
    choice.Extension = ExtensionSetting();
    if (SmallProgram == 0) {
        // The small family holds 200 program rows of 4 elements: offered
        // while the program fits them.
        bool fits = RowLayout == 0;
        for (int p = 200; fits && p < ProgramRows; ++p) {
            const BYTE* t = LadderTextGrid + p * CharsPerRow;
            for (int i = 0; i < CharsPerRow; ++i)
                if ((t[i] != ' ' && t[i] != 0) || LadderLinkGrid[p * CharsPerRow + i] > 1)
                    fits = false;
        }
        choice.FamilyChoiceAllowed = fits ? 1 : 0;
    }
    if (!doc->AskModel(this, choice))
        return;
    doc->m_nModelIndex = choice.ModelIndex;
    doc->m_nModelCode = ModelIndexToCode(choice.ModelIndex) & 0xFF;
    m_ModelListIndex = choice.ModelIndex;
    ExtensionSetting() = choice.Extension;
    if (CLadderFrame* frame = LadderFrame())
        frame->SetStatusText(4, choice.ModelName);
    MarkModified();
    SmallProgram = choice.Family ? 1 : 0;
    const int comments = DisplayedRows - ProgramRows;
    ApplyRowLayout();
    if (SmallProgram == 1 && RowLayout == 0)
        ProgramRows = 200;
    DisplayedRows = std::min(ProgramRows + comments, int(LAD_MAX_DISPLAYED_ROWS));
    RefreshScrollRange();
    FreeCellCount = ProgramRows * (RowLayout ? 6 : 4);
    LayoutPanel(1, 0, 0);
    Invalidate();
}

void CRQ7LADDERView::OnUpdateChangeModel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!LinkOpen());
}

void CRQ7LADDERView::OnClearRowComments()
{
    if (DisplayedRows <= ProgramRows)
        return;
    DisplayedRows = ProgramRows;
    std::fill(std::begin(RowFlagTable), std::end(RowFlagTable), BYTE(0));
    std::memset(RowCommentTable, 0, sizeof RowCommentTable);
    MarkModified();
    RefreshScrollRange();
    Invalidate();
}

void CRQ7LADDERView::OnUpdateClearRowComments(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_PanelMode && !OnlineMode() && DisplayedRows > ProgramRows);
}
