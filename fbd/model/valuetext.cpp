// The value lines and pictures of the blocks that draw themselves.
#include "fbd/model/blocks.h"
#include "fbd/model/blocktext.h"
#include "fbd/model/funcblocks.h"


// Returns the resource string, or the fallback when the resource is missing or empty, so a caption
// still appears without a string table.
CString BlockText(UINT id, const char* fallback)
{
    CString s;
    if (s.LoadString(id) && !s.IsEmpty()) return s;
    return fallback;
}

namespace {
// The format must take a string and then an int, in that order. The caption goes in through
// GetString because a variadic call needs a plain character pointer.
CString Line(const char* fmt, const CString& caption, int v)
{
    CString s;
    s.Format(fmt, caption.GetString(), v);
    return s + "\n";
}
// The same for a floating value: the format must take a string and then a double.
CString LineF(const char* fmt, const CString& caption, double v)
{
    CString s;
    s.Format(fmt, caption.GetString(), v);
    return s + "\n";
}
CString Mode(int shown)
{
    return Line("%s%d", BlockText(IDS_MODE_CAP, "mode: "), shown);
}
// At least two upper-case hex digits: 10 shows as 0A and 255 as FF.
CString Hex(const CString& caption, int v)
{
    return Line("%s%.2X", caption, v);
}
// Time values by time base: two, one or no decimals.
const char* TimeFormat(int base)
{
    // For 12.34 the bases give 12.34, 12.3 and 12. The width of 4 pads short values on the left,
    // so 3.2 in base 1 gets one leading space.
    if (base == 0) return "%s%4.2f";
    if (base == 1) return "%s%4.1f";
    return "%s%.0f";
}
CString Weekday(int d)
{
    static const char* const kDays[7] = {"SU", "MO", "TU", "WN", "TH", "FR", "SA"};
    // This check must come before the table is indexed; a day outside 0 to 6 shows as empty text.
    if (d < 0 || d > 6) return "";
    // The seven weekday string ids must be consecutive and in the order of the table, since the id
    // is reached by adding the day.
    return BlockText(IDS_WEEKDAY_SU + UINT(d), kDays[d]);
}
// Pads to two digits for clock times: 7 becomes 07.
CString Two(int v)
{
    CString s;
    s.Format("%.2d", v);
    return s;
}
} // namespace

// ---- timer

CString CTimer::MakeValueText()
{
    // Modes are stored from 0 and shown from 1, so stored 0 shows as 1 and stored 6 as 7. Mode 7
    // is the exception and shows as 0.
    CString t = Mode(m_nMode == 7 ? 0 : m_nMode + 1);
    t += Hex(BlockText(IDS_TIMER_CAP, "Timer: "), m_nNumber1);
    // Mode 7 stops at the mode and number lines; its values are left out.
    if (m_nMode != 7) {
        t += LineF(TimeFormat(m_nTimeBase1), BlockText(IDS_CUR_VALUE1, "Cur Value1: "), m_fCurrent1);
        t += LineF(TimeFormat(m_nTimeBase1), BlockText(IDS_PRE_VALUE1, "Pre Value1: "), m_fPreset1);
    }
    // Mode 6 carries a second timer, whose number, values and time base are its own. The two
    // halves may therefore show different numbers of decimals.
    if (m_nMode == 6) {
        t += Hex(BlockText(IDS_TIMER_CAP, "Timer: "), m_nNumber2);
        t += LineF(TimeFormat(m_nTimeBase2), BlockText(IDS_CUR_VALUE2, "Cur Value2: "), m_fCurrent2);
        t += LineF(TimeFormat(m_nTimeBase2), BlockText(IDS_PRE_VALUE2, "Pre Value2: "), m_fPreset2);
    }
    return t;
}

UINT CTimer::PictureId(bool print) const
{
    if (m_nMode == 6) return ChoosePicture(950, 951, 952, print);
    // Modes 0, 4 and 7 fall through to the last picture set.
    if (m_nMode == 1 || m_nMode == 2 || m_nMode == 3 || m_nMode == 5) return ChoosePicture(234, 551, 626, print);
    return ChoosePicture(200, 550, 625, print);
}

// ---- counter

CString CCounter::MakeValueText()
{
    // Here mode 8 is the one shown as 0; stored modes 0 to 7 show as 1 to 8.
    CString t = Mode(m_nMode == 8 ? 0 : m_nMode + 1);
    t += Hex(BlockText(IDS_COUNTER_CAP, "Counter: "), m_nNumber);
    if (m_nMode == 8) return t;
    // Mode 7 has limits and a fixed time in place of a preset, so it builds its own lines and
    // returns before the common ones.
    if (m_nMode == 7) {
        t += LineF("%s%4.2f", BlockText(IDS_FIXED_TIME, "Fixed Time: "), m_fFixedTime);
        t += Line("%s%d", BlockText(IDS_UPPER, "Upper: "), m_nUpper);
        t += Line("%s%d", BlockText(IDS_LOWER, "Lower: "), m_nLower);
        // The running values appear only during simulation or monitoring.
        if (m_bSimDisplay || m_bMonitorDisplay) {
            // Building the text can change the block: the running time is put back to 0 when it is
            // negative or when no positive fixed time is set. The negated comparison also catches
            // a fixed time that is not a number.
            if (!(m_fFixedTime > 0) || m_fCurrentFixedTime < 0) m_fCurrentFixedTime = 0;
            t += LineF("%s%4.2f", BlockText(IDS_CUR_FIXED, "Cur Fixed Time: "), m_fCurrentFixedTime);
            t += Line("%s%d", BlockText(IDS_CUR_VALUE, "Cur Value: "), m_nCurrent);
        }
        return t;
    }
    t += Line("%s%d", BlockText(IDS_CUR_VALUE, "Cur Value: "), m_nCurrent);
    t += Line("%s%d", BlockText(IDS_PRE_VALUE, "Pre Value: "), m_nPreset);
    return t;
}

UINT CCounter::PictureId(bool print) const
{
    return m_nMode == 7 ? ChoosePicture(515, 529, 607, print) : ChoosePicture(201, 528, 606, print);
}

// ---- real-time clock

CString CRTC::MakeValueText()
{
    // Mode 4 shows as 0, the others one higher than stored.
    CString t = Mode(m_nMode == 4 ? 0 : m_nMode + 1);
    t += Hex("RTC: ", m_nNumber);
    // Each mode reads the on and off fields in its own way: modes 0 and 1 as a weekday span with
    // two clock times, mode 2 as two dates, mode 3 as a single moment.
    switch (m_nMode) {
    case 0:
    case 1: {
        CString days;
        days.Format("%s -> %s", Weekday(m_nOnWeekday).GetString(), Weekday(m_nOffWeekday).GetString());
        t += days + "\n";
        t += "On : " + Two(m_nOnHour) + ":" + Two(m_nOnMinute) + "\n";
        t += "Off: " + Two(m_nOffHour) + ":" + Two(m_nOffMinute) + "\n";
        break;
    }
    case 2: {
        CString on, off;
        // The year is kept as a string, while month and day are numbers and are not padded: March
        // 5 ends in .3.5.
        on.Format("%s%s.%d.%d", "On : ", m_strOnYear.GetString(), m_nOnMonth, m_nOnDay);
        off.Format("%s%s.%d.%d", "Off: ", m_strOffYear.GetString(), m_nOffMonth, m_nOffDay);
        t += on + "\n" + off + "\n";
        break;
    }
    case 3: {
        CString on;
        on.Format("%s%s", "On : ", Weekday(m_nOnWeekday).GetString());
        t += on + "\n";
        // Mode 3 has no off time; m_nOffMinute supplies the third field of the on time here.
        t += Two(m_nOnHour) + ":" + Two(m_nOnMinute) + ":" + Two(m_nOffMinute) + "\n";
        break;
    }
    // Other modes, 4 among them, keep just the mode and number lines.
    default: break;
    }
    return t;
}

UINT CRTC::PictureId(bool print) const
{
    return ChoosePicture(202, 546, 622, print);
}

// ---- analog comparator

CString CAnalogCompare::MakeValueText()
{
    // Mode 5 shows as 0, modes 0 to 4 as 1 to 5, and from 6 on the stored number is already the
    // shown one.
    int shown = m_nMode == 5 ? 0 : m_nMode <= 4 ? m_nMode + 1 : m_nMode;
    CString t = Mode(shown);
    t += Hex(BlockText(IDS_ANALOG_CAP, "Analog: "), m_nNumber);
    if (m_nMode == 5) return t;
    t += LineF("%s%4.2f", BlockText(IDS_CUR_VALUE1, "Cur Value1: "), m_fCurValue1);
    // Modes 0 to 2 have a second measured value; the later ones show one value and the reference.
    if (m_nMode <= 2) t += LineF("%s%4.2f", BlockText(IDS_CUR_VALUE2, "Cur Value2: "), m_fCurValue2);
    t += LineF("%s%4.2f", BlockText(IDS_REF_VALUE, "Ref Value: "), m_fRefValue);
    return t;
}

UINT CAnalogCompare::PictureId(bool print) const
{
    // The modes with two measured values share their pictures with mode 5.
    bool three = m_nMode == 0 || m_nMode == 1 || m_nMode == 2 || m_nMode == 5;
    return three ? ChoosePicture(203, 523, 602, print) : ChoosePicture(245, 525, 603, print);
}

// ---- PID

CString CPID::MakeValueText()
{
    // The settings are shown as the stored whole numbers, not as the scaled values PidStep works
    // with. It multiplies Kp and Ts by 0.01 and Ti and Td by 0.1, so a shown Kp of 150 acts as 1.5
    // and a shown Ti of 20 as 2.0.
    CString t = Hex(BlockText(IDS_PID_CAP, "PID: "), m_nNumber);
    t += Line("%s%d", BlockText(IDS_CUR_VALUE, "Cur Value: "), m_nCurrent);
    t += Line("%s%d", BlockText(IDS_PID_SV, "SV: "), m_nSV);
    t += Line("%s%d", BlockText(IDS_PID_PV, "PV: "), m_nPV);
    t += Line("%s%d", BlockText(IDS_PID_TS, "Ts: "), m_nTs);
    t += Line("%s%d", BlockText(IDS_PID_KP, "Kp: "), m_nKp);
    t += Line("%s%d", BlockText(IDS_PID_TI, "Ti: "), m_nTi);
    t += Line("%s%d", BlockText(IDS_PID_TD, "Td: "), m_nTd);
    return t;
}

UINT CPID::PictureId(bool print) const
{
    return ChoosePicture(3008, 3028, 3027, print);
}

// ---- PWM

CString CPWM::MakeValueText()
{
    // While monitoring, the relay's own two values of the channel.
    const int period = m_bMonitorDisplay ? m_nPwmValue1 : m_nCurPeriod;
    const int width = m_bMonitorDisplay ? m_nPwmValue2 : m_nCurWidth;
    CString t;
    // Mode 2 puts the width first and the period second, the reverse of the other modes, and names
    // no output.
    if (m_nMode == 2) {
        t.Format("%s%d \r\n%s%d", "PN:", width, "PF:", period);
        return t;
    }
    // The entry counts from 0 and the output is shown from 1.
    t.Format("%s%d", BlockText(IDS_PWM_OUTPUT, "Output").GetString(), m_nEntry + 1);
    CString tt;
    tt.Format("%s%d %s%d", "T:", period, "t:", width);
    return t + "\n" + tt;
}

UINT CPWM::PictureId(bool print) const
{
    return m_nMode == 2 ? ChoosePicture(3037, 3039, 3038, print) : ChoosePicture(230, 543, 619, print);
}

// ---- V, AT, AQ

CString CV::MakeValueText()
{
    CString t;
    t.Format("%s:%4.2f", BlockText(IDS_VALUE, "value").GetString(), double(m_fViewValue));
    return t;
}

UINT CV::PictureId(bool) const
{
    // One picture serves both screen and print, so the flag is ignored.
    return 3007;
}

CString CAT::MakeValueText()
{
    CString t;
    // The stored value is in tenths: 253 shows as 25.3.
    t.Format("%s:%4.1f", BlockText(IDS_VALUE, "value").GetString(), m_nShownValue * 0.1);
    return t;
}

UINT CAT::PictureId(bool print) const
{
    return ChoosePicture(3012, 3036, 3035, print);
}

CString CAQ::MakeValueText()
{
    CString t;
    // The stored value is in hundredths: 525 shows as 5.25.
    t.Format("%s:%4.2f", BlockText(IDS_VALUE, "value").GetString(), m_nShownValue * 0.01);
    return t;
}

UINT CAQ::PictureId(bool print) const
{
    return ChoosePicture(3010, 3034, 3033, print);
}

// ---- analog ramp

CString CAR::MakeValueText()
{
    // The ramp's mode is shown as stored, without the shift by one that the timer and counter use.
    CString t = Mode(m_nMode);
    t += Hex(BlockText(IDS_AR_CAP, "AR: "), m_nNumber);
    t += Line("%s%d", BlockText(IDS_CUR_VALUE, "Cur Value: "), m_nCurrent);
    // In mode 2 the fields take other roles. RampStep picks one of the four levels from the select
    // and stop inputs, in the order listed: neither on, stop only, select only, both. m_nRate is
    // the ceiling for the target and m_fGain the ramp time in seconds, so a ceiling of 1000 and a
    // time of 10 move 100 units a second.
    if (m_nMode == 2) {
        CString level = BlockText(IDS_AR_LEVEL, "Level");
        t += Line("%s%d", level + "0:", m_nLevel1);
        t += Line("%s%d", level + "1:", m_nLevel2);
        t += Line("%s%d", level + "2:", m_nMaxLevel);
        t += Line("%s%d", level + "3:", m_nStartLevel);
        t += Line("%s%d", BlockText(IDS_AR_MAX, "Max Level: "), m_nRate);
        t += LineF("%s%.1f", BlockText(IDS_AR_TIME, "Ramp Time") + ":", m_fGain);
        return t;
    }
    // In the other mode the levels and the current value are on different scales: RampStep moves
    // the level and stores (level - offset) / gain. With gain 2 and offset 10, level 50 shows as a
    // current value of 20.
    t += Line("%s%d", BlockText(IDS_AR_LEVEL1, "Level1: "), m_nLevel1);
    t += Line("%s%d", BlockText(IDS_AR_LEVEL2, "Level2: "), m_nLevel2);
    t += Line("%s%d", BlockText(IDS_AR_MAX, "Max Level: "), m_nMaxLevel);
    t += Line("%s%d", BlockText(IDS_AR_START, "Start Level: "), m_nStartLevel);
    t += Line("%s%d", BlockText(IDS_AR_RATE, "Rate: "), m_nRate);
    t += LineF("%s%.2f", BlockText(IDS_AR_GAIN, "Gain: "), m_fGain);
    t += Line("%s%d", BlockText(IDS_AR_OFFSET, "Offset: "), m_nOffset);
    return t;
}

UINT CAR::PictureId(bool print) const
{
    return m_nMode == 2 ? ChoosePicture(3040, 3042, 3041, print) : ChoosePicture(3009, 3030, 3029, print);
}

// ---- AS, MD, MX, DR, MU

CString CAS::MakeValueText()
{
    CString t = Hex(BlockText(IDS_AS_CAP, "AS: "), m_nNumber);
    t += Line("%s%d", BlockText(IDS_CUR_VALUE, "Cur Value: "), m_nCurrent);
    // The Pre Value1 and Pre Value2 strings also caption the timer's presets, so a change to
    // either resource shows in several blocks.
    t += Line("%s%d", BlockText(IDS_PRE_VALUE1, "Pre Value1: "), m_nValue1);
    t += Line("%s%d", BlockText(IDS_PRE_VALUE2, "Pre Value2: "), m_nValue2);
    t += Line("%s%d", BlockText(IDS_PRE_VALUE3, "Pre Value3: "), m_nValue3);
    return t;
}

UINT CAS::PictureId(bool print) const
{
    return ChoosePicture(882, 3022, 3021, print);
}

CString CMD::MakeValueText()
{
    CString t = Hex(BlockText(IDS_MD_CAP, "MD: "), m_nNumber);
    t += Line("%s%d", BlockText(IDS_CUR_VALUE, "Cur Value: "), m_nCurValue);
    t += Line("%s%d", BlockText(IDS_PRE_VALUE1, "Pre Value1: "), m_nValue1);
    t += Line("%s%d", BlockText(IDS_PRE_VALUE2, "Pre Value2: "), m_nValue2);
    t += Line("%s%d", BlockText(IDS_PRE_VALUE3, "Pre Value3: "), m_nValue3);
    return t;
}

UINT CMD::PictureId(bool print) const
{
    return ChoosePicture(888, 3024, 3023, print);
}

CString CMX::MakeValueText()
{
    CString t = Hex(BlockText(IDS_MX_CAP, "MX: "), m_nNumber);
    t += Line("%s%d", BlockText(IDS_CUR_VALUE, "Cur Value: "), m_nCurValue);
    t += Line("%s%d", BlockText(IDS_PRE_VALUE1, "Pre Value1: "), m_nValue1);
    t += Line("%s%d", BlockText(IDS_PRE_VALUE2, "Pre Value2: "), m_nValue2);
    t += Line("%s%d", BlockText(IDS_PRE_VALUE3, "Pre Value3: "), m_nValue3);
    t += Line("%s%d", BlockText(IDS_PRE_VALUE4, "Pre Value4: "), m_nValue4);
    return t;
}

UINT CMX::PictureId(bool print) const
{
    return ChoosePicture(908, 3026, 3025, print);
}

CString CDR::MakeValueText()
{
    CString t = Hex(BlockText(IDS_DR_CAP, "DR: "), m_nNumber);
    t += Line("%s%d", BlockText(IDS_CUR_VALUE, "Cur Value: "), m_nCurValue);
    t += Line("%s%d", BlockText(IDS_PRE_VALUE, "Pre Value: "), m_nPreset);
    return t;
}

UINT CDR::PictureId(bool print) const
{
    return ChoosePicture(3011, 3032, 3031, print);
}

CString CMU::MakeValueText()
{
    // This caption is fixed text and does not come from the string table.
    CString t = Hex("MODBUS:", m_nNumber);
    t += Line("%s%d", BlockText(IDS_MODE_CAP, "mode: "), m_nMode);
    CString id;
    id.Format("ID:%.2X", m_nSlaveId);
    t += id + "\n";
    // Address and data are shown with at least four hex digits, so 100 appears as 0064.
    t += Line("%s%.4X", BlockText(IDS_MU_ADDRESS, "Addr: "), m_nCurAddress);
    t += Line("%s%.4X", BlockText(IDS_MU_DATA, "Data: "), m_nCurData);
    return t;
}

UINT CMU::PictureId(bool print) const
{
    // Printing bypasses ChoosePicture and gets 934 directly.
    return print ? 934 : ChoosePicture(934, 936, 935, false);
}

// ---- inputs

CString CAinput::MakeValueText(float value)
{
    // The value comes from the caller and the text is returned; nothing is stored in the block.
    CString t;
    t.Format("%s:%4.2f", BlockText(IDS_VALUE, "value").GetString(), double(value));
    return t;
}

void CHSInput::BuildValueText()
{
    CString t;
    t.Format("%s%d", BlockText(IDS_HS_VALUE, "Value:").GetString(), m_nValue);
    // Unlike the MakeValueText methods, this one leaves its result in m_strValue, so it must run
    // again after m_nValue changes.
    m_strValue = t + "\n";
}
