/*
 * Gives the diagram's function blocks their copying, their reset of simulation state and the
 * channel numbers read from their names. Clone comes from a macro, except in CDR, which carries
 * two more fields into the copy. Each ClearRunState here resets working values and leaves the
 * configured parameters alone, so a reset doesn't alter the program.
 */
#include "fbd/model/funcblocks.h"
#include "fbd/model/blocktypes.h"
#include "fbd/model/operandcode.h"

// A class without an entry here, such as CCounter, reports the run-time class it inherits, so
// GetRuntimeClass can't tell it from its base.
IMPLEMENT_SERIAL(CTimer, CItemBase, 1)
IMPLEMENT_SERIAL(CPID, CItemBase, 1)
IMPLEMENT_SERIAL(CPWM, CItemBase, 1)
IMPLEMENT_SERIAL(CShift, CItemBase, 1)
IMPLEMENT_SERIAL(CV, CItemBase, 1)
IMPLEMENT_SERIAL(CAS, CItemBase, 1)
IMPLEMENT_SERIAL(CAT, CItemBase, 1)
IMPLEMENT_SERIAL(CAQ, CItemBase, 1)
IMPLEMENT_SERIAL(CMD, CItemBase, 1)
IMPLEMENT_SERIAL(CDR, CItemBase, 1)

namespace {
// The decimal value of the two characters after a name's prefix.
int DecimalAfter(const CString& name, int prefixLength)
{
    CString digits = name.Mid(prefixLength, 2);
    int n = 0;
    // Stops at the first character that isn't a digit: "V12" gives 12, "V1" gives 1, and a name
    // with no digit after the prefix gives 0.
    for (int i = 0; i < digits.GetLength() && digits[i] >= '0' && digits[i] <= '9'; ++i) n = n * 10 + (digits[i] - '0');
    return n;
}
// The hexadecimal value of the two characters after a name's prefix.
int ParseHexChannel(const CString& name, int prefixLength)
{
    return ParseHexText(name.Mid(prefixLength, 2));
}
} // namespace

IMPLEMENT_CLONE(CTimer)

IMPLEMENT_CLONE(CCounter)

void CCounter::ClearRunState()
{
    m_nActivePreset = 0;
    m_fActiveFixedTime = 0;
    m_nActiveLower = 0;
    m_nActiveUpper = 0;
    m_fCurrentFixedTime = 0;
    // The one flag that resets to 1, the value a new counter starts with.
    m_bRestart = 1;
}

IMPLEMENT_CLONE(CRTC)

void CRTC::ClearRunState()
{
    // Only the simulation's copies are cleared; the configured dates and times stay.
    m_nSimOffDay = m_nSimOffHour = m_nSimOffMinute = m_nSimOffMonth = 0;
    m_nSimOnDay = m_nSimOnHour = m_nSimOnMinute = m_nSimOnMonth = 0;
    m_nSimSpare = m_nSimOnWeekday = m_nSimOffWeekday = 0;
    m_strSimOffYear.Empty();
    m_strSimOnYear.Empty();
}

CAnalogCompare::CAnalogCompare()
{
    m_nType = BT_COMPARE;
    m_nPinCount = 4;
}

IMPLEMENT_CLONE(CAnalogCompare)

void CAnalogCompare::ClearRunState()
{
    m_fEffectiveRef = 0;
}

IMPLEMENT_CLONE(CPID)

void CPID::ClearRunState()
{
    m_nPrevError = 0;
    m_nPrevPV1 = 0;
    m_nPrevPV2 = 0;
    m_nLastStep = 0;
    m_fOutput = 0;
}

CPWM::CPWM()
{
    // The four arrays have no initializers in the class, so this loop must cover all eight steps.
    // A period starts at 1, not 0.
    for (int i = 0; i < 8; ++i) {
        m_nWidth[i] = 0;
        m_nPeriod[i] = 1;
        m_nWidthKind[i] = 0;
        m_nPeriodKind[i] = 0;
    }
}

IMPLEMENT_CLONE(CPWM)

void CPWM::ClearRunState()
{
    m_nCurPeriod = 0;
    m_nCurWidth = 0;
    m_nPrevEntry = 0;
    m_nEntry = 0;
    m_nPwmValue1 = 0;
    m_nPwmValue2 = 0;
    m_bShowLive = 0;
}

IMPLEMENT_CLONE(CShift)

IMPLEMENT_CLONE(CBL)

CV::CV()
{
    m_nType = BT_V;
    m_nPinCount = 1;
}

IMPLEMENT_CLONE(CV)

void CV::ClearRunState()
{
    m_fPrevValue = 0;
    m_fViewValue = 0;
}

int CV::Channel() const
{
    return DecimalAfter(m_strName, 1);
}

IMPLEMENT_CLONE(CAR)

void CAR::ClearRunState()
{
    m_fPosition = 0;
    m_dLevel = 0;
}

IMPLEMENT_CLONE(CAS)

CAT::CAT()
{
    m_nType = BT_AT;
    m_nPinCount = 1;
}

IMPLEMENT_CLONE(CAT)

void CAT::ClearRunState()
{
    m_nShownValue = 0;
}

int CAT::Channel() const
{
    // Read as hexadecimal, unlike a V name: "AT12" is channel 18, while "V12" is 12.
    return ParseHexChannel(m_strName, 2);
}

CAQ::CAQ()
{
    m_nType = BT_AQ;
    m_nPinCount = 2;
}

IMPLEMENT_CLONE(CAQ)

void CAQ::ClearRunState()
{
    m_nOutputValue = 0;
    m_nShownValue = 0;
}

int CAQ::Channel() const
{
    return ParseHexChannel(m_strName, 2);
}

IMPLEMENT_CLONE(CMD)

IMPLEMENT_CLONE(CMX)

CDR::CDR()
{
    m_nType = BT_DR;
    m_nOutput = 0;
}

CItemBase* CDR::Clone()
{
    // The register's copy keeps its output state and its current value (a
    // field of its record in the program file), too.
    CItemBase* p = CopyOf(*this);
    // Both fields are set through the base pointer; the register's own m_nCurValue is a separate
    // field.
    p->m_nOutput = m_nOutput;
    p->m_fCurValue = m_fCurValue;
    return p;
}

IMPLEMENT_CLONE(CMU)

void CMU::ClearRunState()
{
    m_nCurAddress = 0;
    m_nCurData = 0;
}
