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

// The rows both layouts share: the six-element layout's 200.
constexpr int kSharedRows = 200;
constexpr int kFourChars = 16;
constexpr int kSixChars = 24;
constexpr int kCellChars = 4;
// Contact cells 0 .. 2 keep their place in both layouts.
constexpr int kKeptContactChars = 3 * kCellChars;
// Contact cells 3 and 4 of six-element rows, which four-element rows lack.
constexpr int kExtraCells[] = {3, 4};
// A horizontal link cell: the link and its connector on to the next cell.
constexpr char kLinkCell[kCellChars + 1] = "----";

bool IsBlank(BYTE c)
{
    return c == ' ' || c == 0;
}

// A row's coil cell holds an element: its kind letter is set.
bool HasCoil(const BYTE* row, int chars)
{
    return !IsBlank(row[chars - kCellChars + 1]);
}

// Contact cell k of a row holds a horizontal link.
bool IsLinkCell(const BYTE* row, int k)
{
    return row[kCellChars * k] == '-' && row[kCellChars * k + 1] == '-';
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
    for (int r = 0; r < kSharedRows; ++r) {
        for (auto [grid, old] : {std::pair{text, &oldText}, std::pair{link, &oldLink}}) {
            std::memcpy(grid + r * to, old->data() + r * from, kKeptContactChars);
            std::memcpy(grid + r * to + to - kCellChars, old->data() + r * from + from - kCellChars, kCellChars);
        }
    }
}

// Whether a six-element row can do without contact cells 3 and 4 and mean
// the same: no vertical link at their right edges, and each cell either a
// horizontal link, which only carries the path on, or, in a row without a
// coil, empty. An element there, or a gap in front of a coil (the path never
// reaches it), has no four-element form.
bool FitsFourElements(const BYTE* text, const BYTE* link, int r)
{
    const BYTE* row = text + r * kSixChars;
    for (int k : kExtraCells) {
        if (r + 1 < kSharedRows && link[(r + 1) * kSixChars + kCellChars * k + 2] != 0)
            return false;
        if (IsLinkCell(row, k))
            continue;
        if (!IsBlank(row[kCellChars * k]) || HasCoil(row, kSixChars))
            return false;
    }
    return true;
}

} // namespace

void CRQ7LADDERView::OnFourElementRows()
{
    if (RowLayout == 0)
        return;
    for (int r = 0; r < kSharedRows; ++r) {
        if (!FitsFourElements(LadderTextGrid, LadderLinkGrid, r)) {
            ShowRefusal(this, IDS_LAD_NO_FOUR_ELEMENTS);
            return;
        }
    }
    RewriteRows(LadderTextGrid, LadderLinkGrid, kSixChars, kFourChars);
    const LadderCursor cursor = FindCursor();
    DisplayedRows += LAD_MAX_PROGRAM_ROWS - kSharedRows;
    RowLayout = 0;
    ApplyRowLayout();
    if (cursor.Column > 6)
        SetCursor(6, cursor.Row);
    FinishLayoutChange();
    OnInitialUpdate();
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
            if (seen >= kSharedRows)
                fits = false;
            continue;
        }
        if (seen >= kSharedRows && !IsRowEmpty(d))
            fits = false;
        ++seen;
    }
    if (!fits) {
        ShowRefusal(this, IDS_LAD_NO_SIX_ELEMENTS);
        return;
    }
    RowLayout = 1;
    ApplyRowLayout();
    RewriteRows(LadderTextGrid, LadderLinkGrid, kFourChars, kSixChars);
    // Each row's path goes on through the two new cells to its coil.
    for (int r = 0; r < kSharedRows; ++r) {
        BYTE* row = LadderTextGrid + r * kSixChars;
        if (HasCoil(row, kSixChars))
            for (int k : kExtraCells)
                std::memcpy(row + kCellChars * k, kLinkCell, kCellChars);
    }
    const LadderCursor cursor = FindCursor();
    DisplayedRows -= LAD_MAX_PROGRAM_ROWS - kSharedRows;
    if (cursor.Row >= kSharedRows || cursor.Row >= DisplayedRows) {
        SetCursor(0, 0);
        ScrollToRow(0);
    }
    FinishLayoutChange();
    RefreshScrollRange();
}

// What follows either conversion: the copy buffer's rows have the old width;
// the new program is a step the undo history can take back.
void CRQ7LADDERView::FinishLayoutChange()
{
    EmptyCopyBuffer();
    ResetCellLiveStates();
    FinishProgramChange();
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
    SmallProgram = choice.Family ? 1 : 0;
    const int comments = DisplayedRows - ProgramRows;
    ApplyRowLayout();
    if (SmallProgram == 1 && RowLayout == 0)
        ProgramRows = 200;
    DisplayedRows = std::min(ProgramRows + comments, int(LAD_MAX_DISPLAYED_ROWS));
    LayoutPanel(1, 0, 0);
    // The free cells are counted from what the rows hold, not taken as the
    // whole new size: a program keeps its elements across a model change.
    // The model is no step of the undo history.
    FinishProgramChange(FALSE);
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
    FinishProgramChange(FALSE);
}

void CRQ7LADDERView::OnUpdateClearRowComments(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_PanelMode && !OnlineMode() && DisplayedRows > ProgramRows);
}
