// Drawing of blocks, wires and labels. The windowless steps (print pages,
// texts) run here; painting goes through the platform's CDC.
#include "blocks.h"
#include "funcblocks.h"
#include "textlabel.h"
#include "wire.h"

void CItemBase::Draw(CDC*, int, int, int, int, float)
{
    UpdatePages(m_Layout);
}

void CItemBase::DrawPrint(CDC*, int, int, int, int, float)
{
    UpdatePages(m_Layout);
}

#define VLM_PAGES_ONLY(name)                                                                                     \
    void name::Draw(CDC*, int, int, int, int, float) { UpdatePages(m_Layout); }                                  \
    void name::DrawPrint(CDC*, int, int, int, int, float) { UpdatePages(m_Layout); }
VLM_PAGES_ONLY(CAinput)
VLM_PAGES_ONLY(CHSInput)
VLM_PAGES_ONLY(CSplitBlock)
VLM_PAGES_ONLY(CTimer)
VLM_PAGES_ONLY(CCounter)
VLM_PAGES_ONLY(CRTC)
VLM_PAGES_ONLY(CAnalogCompare)
VLM_PAGES_ONLY(CPID)
VLM_PAGES_ONLY(CPWM)
VLM_PAGES_ONLY(CV)
VLM_PAGES_ONLY(CAR)
VLM_PAGES_ONLY(CAS)
VLM_PAGES_ONLY(CAT)
VLM_PAGES_ONLY(CAQ)
VLM_PAGES_ONLY(CMD)
VLM_PAGES_ONLY(CMX)
VLM_PAGES_ONLY(CDR)
VLM_PAGES_ONLY(CMU)

void CWire::Draw(CDC*, int, int, CPinList pins, int, int, float)
{
    CPoint a, b;
    if (FindEnds(pins, a, b)) UpdateEndPages(a, b);
}

void CWire::DrawPrint(CDC*, int, int, CPinList pins, int, int, float)
{
    CPoint a, b;
    if (!FindEnds(pins, a, b)) return;
    UpdateEndPages(a, b);
    if (m_Bends.empty()) MakeDefaultRoute(pins, m_Bends);
}

void CTextLabel::Draw(CDC*, int, int, int, int, float zoom)
{
    m_fDrawnZoom = zoom;
    UpdatePages(m_Layout);
}

int CDib::ApplyPalette(CDC*)
{
    return int(m_Palette.size());
}

BOOL CDib::Draw(CDC*)
{
    return IsEmpty() ? FALSE : TRUE;
}
