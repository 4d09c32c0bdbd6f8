#include "funcblocks.h"
#include "blocktypes.h"
#include "operandcode.h"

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
    for (int i = 0; i < digits.GetLength() && digits[i] >= '0' && digits[i] <= '9'; ++i) n = n * 10 + (digits[i] - '0');
    return n;
}
// The hexadecimal value of the two characters after a name's prefix.
int ParseHexChannel(const CString& name, int prefixLength)
{
    return ParseHexText(name.Mid(prefixLength, 2));
}
} // namespace

CItemBase* CTimer::Clone()
{
    CTimer* p = new CTimer;
    CopyBaseTo(p);
    p->m_nMode = m_nMode;
    p->m_nTimeBase1 = m_nTimeBase1;
    p->m_nTimeBase2 = m_nTimeBase2;
    p->m_fCurrent1 = m_fCurrent1;
    p->m_fCurrent2 = m_fCurrent2;
    p->m_fActivePreset1 = m_fActivePreset1;
    p->m_fActivePreset2 = m_fActivePreset2;
    p->m_bRunning1 = m_bRunning1;
    p->m_bRunning2 = m_bRunning2;
    p->m_nElapsed1 = m_nElapsed1;
    p->m_nElapsed2 = m_nElapsed2;
    p->m_fPreset1 = m_fPreset1;
    p->m_fPreset2 = m_fPreset2;
    p->m_nNumber1 = m_nNumber1;
    p->m_nNumber2 = m_nNumber2;
    return p;
}

CItemBase* CCounter::Clone()
{
    CCounter* p = new CCounter;
    CopyBaseTo(p);
    p->m_nCurrent = m_nCurrent;
    p->m_nPreset = m_nPreset;
    p->m_nMode = m_nMode;
    p->m_fFixedTime = m_fFixedTime;
    p->m_nLower = m_nLower;
    p->m_nUpper = m_nUpper;
    p->m_nNumber = m_nNumber;
    // The simulation's working copies and the restart flag start afresh.
    return p;
}

CItemBase* CRTC::Clone()
{
    CRTC* p = new CRTC;
    CopyBaseTo(p);
    p->m_nMode = m_nMode;
    p->m_nOnWeekday = m_nOnWeekday;
    p->m_nOffWeekday = m_nOffWeekday;
    p->m_strOffYear = m_strOffYear;
    p->m_strOnYear = m_strOnYear;
    p->m_nOffDay = m_nOffDay;
    p->m_nOffHour = m_nOffHour;
    p->m_nOffMinute = m_nOffMinute;
    p->m_nOffMonth = m_nOffMonth;
    p->m_nOnDay = m_nOnDay;
    p->m_nOnHour = m_nOnHour;
    p->m_nOnMinute = m_nOnMinute;
    p->m_nOnMonth = m_nOnMonth;
    p->m_nNumber = m_nNumber;
    return p;
}

CAnalogCompare::CAnalogCompare()
{
    m_nType = BT_COMPARE;
    m_nPinCount = 4;
}

CItemBase* CAnalogCompare::Clone()
{
    CAnalogCompare* p = new CAnalogCompare;
    CopyBaseTo(p);
    p->m_nMode = m_nMode;
    p->m_fCurValue1 = m_fCurValue1;
    p->m_fCurValue2 = m_fCurValue2;
    p->m_fRefValue = m_fRefValue;
    p->m_fAxConst = m_fAxConst;
    p->m_fAyConst = m_fAyConst;
    p->m_nAuxParam = m_nAuxParam;
    p->m_nNumber = m_nNumber;
    return p;
}

CItemBase* CPID::Clone()
{
    CPID* p = new CPID;
    CopyBaseTo(p);
    p->m_nNumber = m_nNumber;
    p->m_nSV = m_nSV;
    p->m_nPV = m_nPV;
    p->m_nTs = m_nTs;
    p->m_nKp = m_nKp;
    p->m_nTi = m_nTi;
    p->m_nTd = m_nTd;
    p->m_nMode = m_nMode;
    p->m_nCurrent = m_nCurrent;
    return p;
}

CPWM::CPWM()
{
    for (int i = 0; i < 8; ++i) {
        m_nWidth[i] = 0;
        m_nPeriod[i] = 1;
        m_nWidthKind[i] = 0;
        m_nPeriodKind[i] = 0;
    }
}

CItemBase* CPWM::Clone()
{
    CPWM* p = new CPWM;
    CopyBaseTo(p);
    for (int i = 0; i < 8; ++i) {
        p->m_nWidth[i] = m_nWidth[i];
        p->m_nPeriod[i] = m_nPeriod[i];
        p->m_nWidthKind[i] = m_nWidthKind[i];
        p->m_nPeriodKind[i] = m_nPeriodKind[i];
    }
    p->m_nMode = m_nMode;
    p->m_nOption = m_nOption;
    p->m_nReserved = m_nReserved;
    return p;
}

CItemBase* CShift::Clone()
{
    CShift* p = new CShift;
    CopyBaseTo(p);
    p->m_nTarget = m_nTarget;
    p->m_nCount = m_nCount;
    p->m_nStart = m_nStart;
    return p;
}

CItemBase* CBL::Clone()
{
    CBL* p = new CBL;
    CopyBaseTo(p);
    p->m_nTable = m_nTable;
    return p;
}

CV::CV()
{
    m_nType = BT_V;
    m_nPinCount = 1;
}

CItemBase* CV::Clone()
{
    CV* p = new CV;
    CopyBaseTo(p);
    p->m_fValue = m_fValue;
    return p;
}

int CV::Channel() const
{
    return DecimalAfter(m_strName, 1);
}

CItemBase* CAR::Clone()
{
    CAR* p = new CAR;
    CopyBaseTo(p);
    p->m_nMode = m_nMode;
    p->m_nNumber = m_nNumber;
    p->m_nCurrent = m_nCurrent;
    p->m_nLevel1 = m_nLevel1;
    p->m_nLevel2 = m_nLevel2;
    p->m_nMaxLevel = m_nMaxLevel;
    p->m_nStartLevel = m_nStartLevel;
    p->m_nRate = m_nRate;
    p->m_fGain = m_fGain;
    p->m_nOffset = m_nOffset;
    p->m_nChoice = m_nChoice;
    p->m_llStartTime = m_llStartTime;
    p->m_bHolding = m_bHolding;
    p->m_bStopping = m_bStopping;
    return p;
}

CItemBase* CAS::Clone()
{
    CAS* p = new CAS;
    CopyBaseTo(p);
    p->m_nValue1 = m_nValue1;
    p->m_nValue2 = m_nValue2;
    p->m_nValue3 = m_nValue3;
    p->m_nCurrent = m_nCurrent;
    p->m_nNumber = m_nNumber;
    return p;
}

CAT::CAT()
{
    m_nType = BT_AT;
    m_nPinCount = 1;
}

CItemBase* CAT::Clone()
{
    CAT* p = new CAT;
    CopyBaseTo(p);
    p->m_nValue = m_nValue;
    return p;
}

int CAT::Channel() const
{
    return ParseHexChannel(m_strName, 2);
}

CAQ::CAQ()
{
    m_nType = BT_AQ;
    m_nPinCount = 2;
}

CItemBase* CAQ::Clone()
{
    CAQ* p = new CAQ;
    CopyBaseTo(p);
    p->m_nConstant = m_nConstant;
    return p;
}

int CAQ::Channel() const
{
    return ParseHexChannel(m_strName, 2);
}

CItemBase* CMD::Clone()
{
    CMD* p = new CMD;
    CopyBaseTo(p);
    p->m_nValue1 = m_nValue1;
    p->m_nValue2 = m_nValue2;
    p->m_nValue3 = m_nValue3;
    p->m_nCurValue = m_nCurValue;
    p->m_nNumber = m_nNumber;
    return p;
}

CItemBase* CMX::Clone()
{
    CMX* p = new CMX;
    CopyBaseTo(p);
    p->m_nNumber = m_nNumber;
    p->m_nReserved = m_nReserved;
    p->m_nCurValue = m_nCurValue;
    p->m_nValue1 = m_nValue1;
    p->m_nValue2 = m_nValue2;
    p->m_nValue3 = m_nValue3;
    p->m_nValue4 = m_nValue4;
    p->m_nMode = m_nMode;
    return p;
}

CDR::CDR()
{
    m_nType = BT_DR;
    m_nOutput = 0;
}

CItemBase* CDR::Clone()
{
    CDR* p = new CDR;
    CopyBaseTo(p);
    p->m_nOutput = m_nOutput;
    p->m_nPreset = m_nPreset;
    p->m_nCurValue = m_nCurValue;
    p->m_nNumber = m_nNumber;
    return p;
}

CItemBase* CMU::Clone()
{
    CMU* p = new CMU;
    CopyBaseTo(p);
    p->m_nNumber = m_nNumber;
    p->m_nSlaveId = m_nSlaveId;
    p->m_nMode = m_nMode;
    p->m_nAddressReg = m_nAddressReg;
    p->m_nAddress = m_nAddress;
    p->m_nDataReg = m_nDataReg;
    return p;
}
