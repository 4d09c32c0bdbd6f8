// The page plan of a ladder print run: the print range, the rows per page,
// the page counts of the three sections, the vertical-link table of the
// printed rows and the composed text screens.
#include "ladder/print/ladderprint.h"

#include <algorithm>

const int kTitleTextField[LAD_TITLE_TEXTS] = {0, 3, 1, 4, 2, 5, 6, 7};

int TitleTextLimit(int readingText)
{
    if (readingText < 1 || readingText > LAD_TITLE_TEXTS)
        return 0;
    return kTitleTextBytes[kTitleTextField[readingText - 1]] - 1;
}

void CLadderPrintJob::ResetOptions()
{
    const int paper = Options.PaperSize;
    Options = LadderPrintOptions();
    Options.PaperSize = paper;
}

int CLadderPrintJob::FindLastUsedRow() const
{
    if (!Program)
        return 0;
    const CLadderProgram& p = *Program;
    const int rows = std::clamp(p.DisplayedRows, 0, int(LAD_MAX_DISPLAYED_ROWS));
    int C = 0, P = 0;
    for (int d = rows - 1; d >= 0; --d) {
        if (p.RowFlagTable[d] == 1) {
            if (!C)
                C = d + 1;
            continue;
        }
        if (IsRowEmpty && !IsRowEmpty(d)) {
            P = d + 1;
            break;
        }
    }
    return Options.CommentRows && C > P ? C : P;
}

void CLadderPrintJob::ClampPrintRange(int& first, int& last, int rows)
{
    first = std::max(first, 0);
    last = std::max(last, 0);
    rows = std::max(rows, 0);
    if (first > last)
        std::swap(first, last);
    last = std::min(last, rows);
    first = std::min(first, last);
    if (first == 0 && last > 0)
        first = 1;
}

LadderPageCounts CLadderPrintJob::PlanPages(int& first, int& last)
{
    LadderPageCounts counts;
    if (!Program)
        return counts;
    if (!Options.RangeGiven) {
        last = FindLastUsedRow();
        if (last == 0)
            first = 0; // nothing worth printing: no ladder rows
    }
    // The rows printed: display rows with the comment rows, else program rows.
    ClampPrintRange(first, last, Options.CommentRows ? Program->DisplayedRows : Program->ProgramRows);
    RowsPerPage = Options.TitleBlock ? 12 : 16;
    if (first || last) {
        const int n = last - first + 1;
        counts.Ladder = (n + RowsPerPage - 1) / RowsPerPage;
    }
    if (Options.ParameterPages)
        counts.Parameter = (BuildParameterListing() + 44) / 45;
    BuildLinkPrintTable();
    ComposeTextScreens();
    ListPrintedScreens();
    if (Options.TextScreens)
        counts.TextScreen = (int(PrintedScreens.size()) + kLadScreensPerPage - 1) / kLadScreensPerPage;
    Pages = counts;
    return counts;
}

void CLadderPrintJob::BuildLinkPrintTable()
{
    for (auto& row : LinkPrintTable)
        std::fill(std::begin(row), std::end(row), 0);
    if (!Program)
        return;
    const CLadderProgram& pr = *Program;
    const int r = pr.CharsPerRow;
    const int boundaries = pr.RowLayout == 1 ? 5 : 3;
    const int rows = std::clamp(pr.DisplayedRows, 0, int(LAD_MAX_DISPLAYED_ROWS));
    int p = 0;
    int firstCommentAbove = -1; // first comment row of the run directly above
    for (int d = 0; d < rows; ++d) {
        if (pr.RowFlagTable[d] == 1) {
            if (firstCommentAbove < 0)
                firstCommentAbove = d;
            continue;
        }
        if ((p + 1) * r > LAD_GRID_BYTES)
            break;
        for (int j = 0; j < boundaries; ++j) {
            if (pr.LadderLinkGrid[p * r + 4 * j + 2] != 3)
                continue;
            if (Options.CommentRows) {
                for (int k = firstCommentAbove < 0 ? d : firstCommentAbove; k <= d; ++k)
                    LinkPrintTable[k][j] = 1;
            } else {
                LinkPrintTable[p][j] = 1;
            }
        }
        firstCommentAbove = -1;
        ++p;
    }
}

void CLadderPrintJob::ComposeTextScreens()
{
    for (auto& screen : TextScreenGlyphs)
        std::fill(std::begin(screen), std::end(screen), kLcdBlankGlyph);
    if (Program && ComposeScreens)
        ComposeScreens(TextScreenGlyphs);
}

void CLadderPrintJob::ListPrintedScreens()
{
    PrintedScreens.clear();
    const int screens = SmallModelFlag ? kLadSmallModelScreenCount : kLadTextScreenCount;
    for (int screen = 0; screen < screens; ++screen)
        if (std::any_of(std::begin(TextScreenGlyphs[screen]), std::end(TextScreenGlyphs[screen]),
                        [](int glyph) { return glyph != kLcdBlankGlyph; }))
            PrintedScreens.push_back(screen);
}
