/*
 * Supplies constructors, run-time class records, copies and run resets for the block classes
 * without parameters. A constructor sets at most the type, the pin count and the display cells;
 * the rest comes from the member initialisers and the base class. The block factory then
 * overwrites pin count and type, so the constructor's values last only in blocks made some other
 * way. ClearRunState drops what a run or the front panel left in a block and keeps its settings.
 */
#include "fbd/model/blocks.h"
#include "fbd/model/blocktypes.h"

#include <cstring>

// CN has no entry because its class does not carry DECLARE_DYNCREATE.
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

CInput::CInput() = default;
IMPLEMENT_CLONE(CInput)

void CInput::ClearRunState()
{
    m_bChanged = 0;
}

CAinput::CAinput()
{
    m_nType = BT_AINPUT;
    m_nPinCount = 1;
}

IMPLEMENT_CLONE(CAinput)

void CAinput::ClearRunState()
{
    // m_fValue and m_nWork are left alone; only the simulated and the displayed value go back to
    // 0.
    m_fSimValue = 0;
    m_fShownValue = 0;
}

int CAinput::Channel() const
{
    // The two characters after "Ai", read as a decimal number.
    CString digits = m_strName.Mid(2, 2);
    int n = 0;
    // Stops at the first character that is no digit: "Ai12" gives 1, then 1 * 10 + 2 = 12; "Ai3"
    // gives 3; a bare "Ai" gives 0. Two characters limit the result to 99.
    for (int i = 0; i < digits.GetLength() && digits[i] >= '0' && digits[i] <= '9'; ++i) n = n * 10 + (digits[i] - '0');
    return n;
}

CHSInput::CHSInput()
{
    m_nType = BT_HSINPUT;
    m_nPinCount = 1;
}

IMPLEMENT_CLONE(CHSInput)

CHighInput::CHighInput()
{
    m_nType = BT_HIGH;
    m_nPinCount = 1;
}
IMPLEMENT_CLONE(CHighInput)

CLowInput::CLowInput()
{
    m_nType = BT_LOW;
    m_nPinCount = 1;
}
IMPLEMENT_CLONE(CLowInput)

COutput::COutput() = default;
IMPLEMENT_CLONE(COutput)

CX::CX() { m_nType = BT_X; }
IMPLEMENT_CLONE(CX)

void CX::ClearRunState()
{
    m_bChanged = 0;
}

CYOut::CYOut() = default;
IMPLEMENT_CLONE(CYOut)

CMarker::CMarker() { m_nType = BT_MARKER; }
IMPLEMENT_CLONE(CMarker)

void CMarker::ClearRunState()
{
    m_bChanged = 0;
}

CN::CN() { m_nType = BT_N; }
IMPLEMENT_CLONE(CN)

void CN::ClearRunState()
{
    m_bChanged = 0;
}

CZ::CZ() { m_nType = BT_Z; }
IMPLEMENT_CLONE(CZ)

void CZ::ClearRunState()
{
    m_bChanged = 0;
}

CPulse::CPulse() = default;
IMPLEMENT_CLONE(CPulse)
CRSTrigger::CRSTrigger() = default;
IMPLEMENT_CLONE(CRSTrigger)
CDif::CDif() = default;
IMPLEMENT_CLONE(CDif)
CDdif::CDdif() = default;
IMPLEMENT_CLONE(CDdif)
CAnd::CAnd() = default;
IMPLEMENT_CLONE(CAnd)
CAndEdge::CAndEdge() { m_nType = BT_ANDEDGE; }
IMPLEMENT_CLONE(CAndEdge)
CNAnd::CNAnd() { m_nType = BT_NAND; }
IMPLEMENT_CLONE(CNAnd)
// The factories give it 27; the constructor's own code is never kept.
CNAndEdge::CNAndEdge() { m_nType = BT_RTC; }
IMPLEMENT_CLONE(CNAndEdge)
COR::COR() { m_nType = BT_OR; }
IMPLEMENT_CLONE(COR)
CNOR::CNOR() { m_nType = BT_NOR; }
IMPLEMENT_CLONE(CNOR)
CXOR::CXOR() = default;
IMPLEMENT_CLONE(CXOR)
CNOT::CNOT() = default;
IMPLEMENT_CLONE(CNOT)
CReset::CReset() = default;
IMPLEMENT_CLONE(CReset)
CSet::CSet() = default;
IMPLEMENT_CLONE(CSet)

CHMI::CHMI()
{
    m_nType = BT_N; // the factories give it 10
    // The two arrays have no initialisers in the class, so the 64 cells must be filled here, or a
    // new display would hold random glyphs and text.
    for (int i = 0; i < CELLS; ++i) {
        m_anGlyph[i] = BLANK_GLYPH;
        m_achText[i] = ' ';
    }
}

IMPLEMENT_CLONE(CHMI)

CLink::CLink() { m_nType = BT_LINK; }

IMPLEMENT_CLONE(CLink)

CSplitBlock::CSplitBlock()
{
    m_nType = BT_SPLIT;
    m_nPinCount = 1;
}

IMPLEMENT_CLONE(CSplitBlock)

UINT CSplitBlock::PictureId() const
{
    bool second = m_nHalf != 0;
    // The output state decides first: when it is 0 the simulation flag is not looked at. With the
    // output on, the second half shows 549 in simulation display and 624 otherwise.
    if (m_nOutput == 0) return second ? 575 : 574;
    if (m_bSimDisplay) return second ? 549 : 548;
    return second ? 624 : 623;
}
