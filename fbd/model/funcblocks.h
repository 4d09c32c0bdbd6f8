// The function blocks: blocks with parameters and resource numbers (timer,
// counter, real-time clock, analog comparator, analog function blocks, PID,
// PWM, shift register, truth table, Modbus, V, AT and AQ).
#pragma once
#include "fbd/model/itembase.h"

// Every function block with a drawing of its own builds its value lines
// with MakeValueText, the same on the screen and on paper, and chooses its
// picture with PictureId.
#define VLM_OWN_DRAWING                                                                                          \
    void Draw(CDC* pDC, int ox, int oy, int sx, int sy, float zoom) override;                                   \
    void DrawPrint(CDC* pDC, int ox, int oy, int sx, int sy, float zoom) override;                              \
    void DrawShown(CDC* pDC, int ox, int oy, int sx, int sy, float zoom, bool print);                          \
    CString MakeValueText();                                                                                     \
    UINT PictureId(bool print) const;

class CTimer : public CItemBase {
    DECLARE_DYNCREATE(CTimer)
public:
    CTimer() = default;
    CItemBase* Clone() override;
    int GetMode() const override { return m_nMode; }
    VLM_OWN_DRAWING

    int m_nMode = 0;
    int m_nTimeBase1 = 0;
    int m_nTimeBase2 = 0;
    float m_fCurrent1 = 0;
    float m_fCurrent2 = 0;
    float m_fActivePreset1 = 0;
    float m_fActivePreset2 = 0;
    BOOL m_bRunning1 = 0;
    BOOL m_bRunning2 = 0;
    int m_nElapsed1 = 0;
    int m_nElapsed2 = 0;
    float m_fPreset1 = 0;
    float m_fPreset2 = 0;
    int m_nNumber1 = 0;
    int m_nNumber2 = 0;
};

// No run-time class record of its own.
class CCounter : public CItemBase {
public:
    CCounter() = default;
    CItemBase* Clone() override;
    void ClearRunState() override;
    int GetMode() const override { return m_nMode; }
    VLM_OWN_DRAWING

    int m_nCurrent = 0;
    int m_nPreset = 0;
    int m_nMode = 0;
    int m_nActivePreset = 0;
    float m_fFixedTime = 0;
    float m_fActiveFixedTime = 0;
    int m_nLower = 0;
    int m_nActiveLower = 0;
    int m_nUpper = 0;
    int m_nActiveUpper = 0;
    float m_fCurrentFixedTime = 0;
    BOOL m_bRestart = 1;
    int m_nNumber = 0;
};

// No run-time class record of its own.
class CRTC : public CItemBase {
public:
    CRTC() = default;
    CItemBase* Clone() override;
    void ClearRunState() override;
    int GetMode() const override { return m_nMode; }
    VLM_OWN_DRAWING

    int m_nMode = 0;
    int m_nOnWeekday = 0;
    int m_nOffWeekday = 0;
    CString m_strOffYear = "03";
    CString m_strOnYear = "03";
    int m_nOffDay = 1;
    int m_nOffHour = 0;
    int m_nOffMinute = 0;
    int m_nOffMonth = 1;
    int m_nOnDay = 1;
    int m_nOnHour = 0;
    int m_nOnMinute = 0;
    int m_nOnMonth = 1;
    // The settings in force for the running simulation.
    int m_nSimOffDay = 0, m_nSimOffHour = 0, m_nSimOffMinute = 0, m_nSimOffMonth = 0, m_nSimOnDay = 0,
        m_nSimOnHour = 0, m_nSimOnMinute = 0, m_nSimSpare = 0, m_nSimOnMonth = 0, m_nSimOnWeekday = 0,
        m_nSimOffWeekday = 0;
    CString m_strSimOffYear;
    CString m_strSimOnYear;
    int m_nNumber = 0;
};

// No run-time class record of its own.
class CAnalogCompare : public CItemBase {
public:
    CAnalogCompare();
    CItemBase* Clone() override;
    void ClearRunState() override;
    int GetMode() const override { return m_nMode; }
    VLM_OWN_DRAWING

    int m_nMode = 0;
    float m_fCurValue1 = 0;
    float m_fCurValue2 = 0;
    float m_fRefValue = 0;
    float m_fAxConst = 0;
    float m_fAyConst = 0;
    int m_nAuxParam = 1;
    float m_fEffectiveRef = 0;
    int m_nNumber = 0;
};

class CPID : public CItemBase {
    DECLARE_DYNCREATE(CPID)
public:
    CPID() = default;
    CItemBase* Clone() override;
    void ClearRunState() override;
    int GetMode() const override { return m_nMode; }
    VLM_OWN_DRAWING

    // One controller step: enable now and at the previous scan; *pResult
    // becomes 1 when an enabled block has a sample time or gain of 0.
    void PidStep(int enable, int previous, int* pResult);

    int m_nNumber = 0;
    int m_nSV = 0;
    int m_nPV = 0;
    int m_nTs = 1;
    int m_nKp = 1;
    int m_nTi = 1;
    int m_nTd = 1;
    int m_nMode = 0;
    int m_nCurrent = 0;
    int m_nPrevError = 0;
    int m_nPrevPV1 = 0;
    int m_nPrevPV2 = 0;
    ULONGLONG m_nLastStep = 0;
    float m_fOutput = 0;
};

class CPWM : public CItemBase {
    DECLARE_DYNCREATE(CPWM)
public:
    CPWM();
    CItemBase* Clone() override;
    void ClearRunState() override;
    int GetMode() const override { return m_nMode; }
    VLM_OWN_DRAWING

    int m_nWidth[8];
    int m_nPeriod[8];
    int m_nWidthKind[8];
    int m_nPeriodKind[8];
    int m_nCurPeriod = 0;
    int m_nCurWidth = 0;
    int m_nPrevEntry = 0;
    int m_nEntry = 0;
    int m_nMode = 1; // 1 PWM, 2 PPM
    int m_nOption = 1;
    int m_nReserved = 0;
    // The relay's two current values of its PWM channel, while monitoring.
    int m_nPwmValue1 = 0;
    int m_nPwmValue2 = 0;
    // Set by the painter while simulation or monitoring values are shown.
    BOOL m_bShowLive = 0;
};

class CShift : public CItemBase {
    DECLARE_DYNCREATE(CShift)
public:
    CShift() = default;
    CItemBase* Clone() override;

    int m_nTarget = 0; // 0 Q, 1 Y, 2 M, 3 N
    int m_nCount = 8;
    int m_nStart = 1;
};

// Truth-table logic; no run-time class record of its own.
class CBL : public CItemBase {
public:
    CBL() = default;
    CItemBase* Clone() override;
    int m_nTable = 0;
};

class CV : public CItemBase {
    DECLARE_DYNCREATE(CV)
public:
    CV();
    CItemBase* Clone() override;
    void ClearRunState() override;
    VLM_OWN_DRAWING
    int Channel() const;

    float m_fValue = 0;
    float m_fPrevValue = 0;
    // V n of the view's channel state (gain x Ai + offset), handed over by the painter.
    float m_fViewValue = 0;
};

// Analog ramp; no run-time class record of its own.
class CAR : public CItemBase {
public:
    CAR() = default;
    CItemBase* Clone() override;
    void ClearRunState() override;
    int GetMode() const override { return m_nMode; }
    VLM_OWN_DRAWING

    // One ramp step with the values at inputs 1 to 3 now and at inputs 1 and
    // 3 at the previous scan; leaves the output state in m_nOutput.
    void RampStep(int enable, int select, int stop, int prevEnable, int prevStop);

    int m_nMode = 1; // 1 level form, 2 four-level form
    int m_nNumber = 0;
    int m_nCurrent = 0;
    int m_nLevel1 = 0;
    int m_nLevel2 = 0;
    int m_nMaxLevel = 0;
    int m_nStartLevel = 0;
    int m_nRate = 1;
    float m_fGain = 0;
    int m_nOffset = 0;
    int m_nChoice = 0;
    float m_fPosition = 0;
    double m_dLevel = 0; // mode 2: the exact level between two steps
    LONGLONG m_llStartTime = 0;
    BOOL m_bHolding = 0;
    BOOL m_bStopping = 0; // 1 after the stop input rose, 2 once settled at the offset
};

class CAS : public CItemBase {
    DECLARE_DYNCREATE(CAS)
public:
    CAS() = default;
    CItemBase* Clone() override;
    VLM_OWN_DRAWING

    int m_nValue1 = 0;
    int m_nValue2 = 0;
    int m_nValue3 = 0;
    int m_nCurrent = 0;
    int m_nNumber = 0;
};

class CAT : public CItemBase {
    DECLARE_DYNCREATE(CAT)
public:
    CAT();
    CItemBase* Clone() override;
    void ClearRunState() override;
    VLM_OWN_DRAWING
    int Channel() const;

    int m_nValue = 0; // tenths of a degree
    // The view's temperature of the block's channel, handed over by the painter.
    int m_nShownValue = 0;
};

class CAQ : public CItemBase {
    DECLARE_DYNCREATE(CAQ)
public:
    CAQ();
    CItemBase* Clone() override;
    void ClearRunState() override;
    VLM_OWN_DRAWING
    int Channel() const;

    int m_nOutputValue = 0;
    int m_nConstant = 0;
    // The view's output value of the block's channel, handed over by the painter.
    int m_nShownValue = 0;
};

class CMD : public CItemBase {
    DECLARE_DYNCREATE(CMD)
public:
    CMD() = default;
    CItemBase* Clone() override;
    VLM_OWN_DRAWING

    int m_nValue1 = 1;
    int m_nValue2 = 1;
    int m_nValue3 = 1;
    int m_nCurValue = 0;
    int m_nNumber = 0;
};

// Multiplexer; no run-time class record of its own.
class CMX : public CItemBase {
public:
    CMX() = default;
    CItemBase* Clone() override;
    int GetMode() const override { return m_nMode; }
    VLM_OWN_DRAWING

    int m_nNumber = 0;
    int m_nReserved = 0;
    int m_nCurValue = 0;
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    int m_nValue3 = 0;
    int m_nValue4 = 0;
    int m_nMode = 0;
};

class CDR : public CItemBase {
    DECLARE_DYNCREATE(CDR)
public:
    CDR();
    CItemBase* Clone() override;
    VLM_OWN_DRAWING

    int m_nPreset = 0;
    int m_nCurValue = 0;
    int m_nNumber = 0;
};

// Modbus request; no run-time class record of its own.
class CMU : public CItemBase {
public:
    CMU() = default;
    CItemBase* Clone() override;
    void ClearRunState() override;
    int GetMode() const override { return m_nMode; }
    VLM_OWN_DRAWING

    int m_nNumber = 0;
    int m_nSlaveId = 1;
    int m_nMode = 1;
    int m_nAddressReg = 0;
    int m_nAddress = 1;
    int m_nDataReg = 1;
    int m_nCurAddress = 0;
    int m_nCurData = 0;
};
