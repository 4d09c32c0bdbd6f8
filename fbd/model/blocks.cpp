#include "blocks.h"
#include "blocktypes.h"

#include <cstring>

IMPLEMENT_SERIAL(CInput, CItemBase, 1)
IMPLEMENT_SERIAL(CAinput, CItemBase, 1)
IMPLEMENT_SERIAL(CHSInput, CItemBase, 1)
IMPLEMENT_SERIAL(CHighInput, CItemBase, 1)
IMPLEMENT_SERIAL(CLowInput, CItemBase, 1)
IMPLEMENT_SERIAL(COutput, CItemBase, 1)
IMPLEMENT_SERIAL(CX, CItemBase, 1)
IMPLEMENT_SERIAL(CYOut, CItemBase, 1)
IMPLEMENT_SERIAL(CMarker, CItemBase, 1)
IMPLEMENT_SERIAL(CZ, CItemBase, 1)
IMPLEMENT_SERIAL(CPulse, CItemBase, 1)
IMPLEMENT_SERIAL(CRSTrigger, CItemBase, 1)
IMPLEMENT_SERIAL(CDif, CItemBase, 1)
IMPLEMENT_SERIAL(CDdif, CItemBase, 1)
IMPLEMENT_SERIAL(CAnd, CItemBase, 1)
IMPLEMENT_SERIAL(CAndEdge, CItemBase, 1)
IMPLEMENT_SERIAL(CNAnd, CItemBase, 1)
IMPLEMENT_SERIAL(CNAndEdge, CItemBase, 1)
IMPLEMENT_SERIAL(COR, CItemBase, 1)
IMPLEMENT_SERIAL(CNOR, CItemBase, 1)
IMPLEMENT_SERIAL(CXOR, CItemBase, 1)
IMPLEMENT_SERIAL(CNOT, CItemBase, 1)
IMPLEMENT_SERIAL(CReset, CItemBase, 1)
IMPLEMENT_SERIAL(CSet, CItemBase, 1)
IMPLEMENT_SERIAL(CHMI, CItemBase, 1)
IMPLEMENT_SERIAL(CLink, CItemBase, 1)
IMPLEMENT_SERIAL(CSplitBlock, CItemBase, 1)

// Blocks whose Clone copies only the shared fields.
#define VLM_BASE_CLONE(name)                                                                                     \
    CItemBase* name::Clone()                                                                                     \
    {                                                                                                            \
        name* p = new name;                                                                                      \
        CopyBaseTo(p);                                                                                           \
        return p;                                                                                                \
    }

CInput::CInput() = default;
VLM_BASE_CLONE(CInput)

CAinput::CAinput()
{
    m_nType = BT_AINPUT;
    m_nPinCount = 1;
}

CItemBase* CAinput::Clone()
{
    CAinput* p = new CAinput;
    CopyBaseTo(p);
    p->m_fValue = m_fValue;
    return p;
}

int CAinput::Channel() const
{
    // The two characters after "Ai", read as a decimal number.
    CString digits = m_strName.Mid(2, 2);
    int n = 0;
    for (int i = 0; i < digits.GetLength() && digits[i] >= '0' && digits[i] <= '9'; ++i) n = n * 10 + (digits[i] - '0');
    return n;
}

CHSInput::CHSInput()
{
    m_nType = BT_HSINPUT;
    m_nPinCount = 1;
}

CItemBase* CHSInput::Clone()
{
    CHSInput* p = new CHSInput;
    CopyBaseTo(p);
    p->m_nValue = m_nValue;
    return p;
}

CHighInput::CHighInput()
{
    m_nType = BT_HIGH;
    m_nPinCount = 1;
}
VLM_BASE_CLONE(CHighInput)

CLowInput::CLowInput()
{
    m_nType = BT_LOW;
    m_nPinCount = 1;
}
VLM_BASE_CLONE(CLowInput)

COutput::COutput() = default;
VLM_BASE_CLONE(COutput)

CX::CX() { m_nType = BT_X; }
VLM_BASE_CLONE(CX)

CYOut::CYOut() = default;
VLM_BASE_CLONE(CYOut)

CMarker::CMarker() { m_nType = BT_MARKER; }
VLM_BASE_CLONE(CMarker)

CN::CN() { m_nType = BT_N; }
VLM_BASE_CLONE(CN)

CZ::CZ() { m_nType = BT_Z; }
VLM_BASE_CLONE(CZ)

CPulse::CPulse() = default;
VLM_BASE_CLONE(CPulse)
CRSTrigger::CRSTrigger() = default;
VLM_BASE_CLONE(CRSTrigger)
CDif::CDif() = default;
VLM_BASE_CLONE(CDif)
CDdif::CDdif() = default;
VLM_BASE_CLONE(CDdif)
CAnd::CAnd() = default;
VLM_BASE_CLONE(CAnd)
CAndEdge::CAndEdge() { m_nType = BT_ANDEDGE; }
VLM_BASE_CLONE(CAndEdge)
CNAnd::CNAnd() { m_nType = BT_NAND; }
VLM_BASE_CLONE(CNAnd)
// The factories give it 27; the constructor's own code is never kept.
CNAndEdge::CNAndEdge() { m_nType = BT_RTC; }
VLM_BASE_CLONE(CNAndEdge)
COR::COR() { m_nType = BT_OR; }
VLM_BASE_CLONE(COR)
CNOR::CNOR() { m_nType = BT_NOR; }
VLM_BASE_CLONE(CNOR)
CXOR::CXOR() = default;
VLM_BASE_CLONE(CXOR)
CNOT::CNOT() = default;
VLM_BASE_CLONE(CNOT)
CReset::CReset() = default;
VLM_BASE_CLONE(CReset)
CSet::CSet() = default;
VLM_BASE_CLONE(CSet)

CHMI::CHMI()
{
    m_nType = BT_N; // the factories give it 10
    for (int i = 0; i < CELLS; ++i) {
        m_anGlyph[i] = BLANK_GLYPH;
        m_achText[i] = ' ';
    }
}

CItemBase* CHMI::Clone()
{
    CHMI* p = new CHMI;
    CopyBaseTo(p);
    p->m_nNoDisplay = m_nNoDisplay;
    std::memcpy(p->m_achText, m_achText, sizeof m_achText);
    // The glyph codes go with the characters: a pasted or restored screen
    // must show what the original shows.
    std::memcpy(p->m_anGlyph, m_anGlyph, sizeof m_anGlyph);
    return p;
}

CLink::CLink() { m_nType = BT_LINK; }

CItemBase* CLink::Clone()
{
    CLink* p = new CLink;
    CopyBaseTo(p);
    p->m_nStartMode = m_nStartMode;
    p->m_nKind = m_nKind;
    p->m_nFirst = m_nFirst;
    p->m_nMemStart = m_nMemStart;
    p->m_nBits = m_nBits;
    p->m_nSpare = m_nSpare;
    return p;
}

CSplitBlock::CSplitBlock()
{
    m_nType = BT_SPLIT;
    m_nPinCount = 1;
}

CItemBase* CSplitBlock::Clone()
{
    CSplitBlock* p = new CSplitBlock;
    CopyBaseTo(p);
    p->m_nHalf = m_nHalf;
    return p;
}

UINT CSplitBlock::PictureId() const
{
    bool second = m_nHalf != 0;
    if (m_nOutput == 0) return second ? 575 : 574;
    if (m_bSimDisplay) return second ? 549 : 548;
    return second ? 624 : 623;
}
