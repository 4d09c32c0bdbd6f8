/*
 * Turns the fixed-position characters of relay replies into the link view's state. Each Apply
 * method checks its digits before storing, so a rejected reply returns false and changes nothing.
 * Analog settings live in the host instead, where the setters read, change and write back a whole
 * channel. Apply the status reply before ApplySRVReply and ApplyXRReply: it clears the hundredth
 * that the first sets and supplies the version text that the second compares.
 */
#include "link/linkview.h"
#include "link/framehead.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Version 3.09 against 3.099 compares 3090 with 3099 and gives -1, while 3.1 becomes 3100 and
// gives 1. A float 1.6 widened to double still equals 1.6 here.
int CompareFirmware(double version, double threshold)
{
    // Thousandths on both sides: the version has at most two decimals, some
    // thresholds three (3.099), and neither is trusted to its last binary bit.
    long long v = std::llround(version * 100.0) * 10;
    long long t = std::llround(threshold * 1000.0);
    return v < t ? -1 : (v > t ? 1 : 0);
}

double FirmwareTextValue(const CString& text) { return std::atof(text.GetString()); }

// "3.0" with hundredth 9 shows as "3.09". A hundredth of 0 adds nothing, so 3.10 shows as "3.1".
CString FirmwareShownText(const CString& text, int hundredth)
{
    if (hundredth < 1 || hundredth > 9)
        return text;
    CString shown;
    shown.Format("%s%d", text.GetString(), hundredth);
    return shown;
}

// No length is passed, so the buffer must reach every position read here. `s` is written only
// after all checks pass. Model code characters '1' and 'A' give 16 * 1 + 10 = 26.
bool DecodeStatusReply(const BYTE* r, ModuleStatus& s)
{
    if (!IsDecDigit(r[STATUS_RUNNING]) || !IsDecDigit(r[STATUS_FIRMWARE]) || !IsDecDigit(r[STATUS_FIRMWARE + 1]) ||
        !IsUpperHexDigit(r[STATUS_MODEL_CODE]) || !IsUpperHexDigit(r[STATUS_MODEL_CODE + 1]) ||
        !IsDecDigit(r[STATUS_PASSWORD]))
        return false;
    s.running = r[STATUS_RUNNING] == '1';
    s.major = r[STATUS_FIRMWARE] - '0';
    s.minor = r[STATUS_FIRMWARE + 1] - '0';
    s.modelCode = 16 * HexDigitValue(r[STATUS_MODEL_CODE]) + HexDigitValue(r[STATUS_MODEL_CODE + 1]);
    s.passwordSet = r[STATUS_PASSWORD] == '1';
    s.ovkEdition = r[FRAME_EDITION] == '2';
    return true;
}

namespace {

// Stores `value` at `i` of `count` values; an index outside changes nothing.
void StoreAt(int* values, int count, int i, int value)
{
    if (i >= 0 && i < count)
        values[i] = value;
}

} // namespace

void CLinkView::SetSwmValue(int i, int value)
{
    StoreAt(m_nSwmValue, kSwmValueCount, i, value);
}

void CLinkView::SetSwmValues(const int* values)
{
    // The caller's array must hold at least kSwmValueCount values.
    std::copy(values, values + kSwmValueCount, m_nSwmValue);
}

void CLinkView::SetSettingValue(int i, int value)
{
    StoreAt(m_nSettingValue, kSettingValueCount, i, value);
}

void CLinkView::SetSettingValues(const int* values)
{
    std::copy(values, values + kSettingValueCount, m_nSettingValue);
}

// Reads the setting first so that the offset and its sign survive. `channel` is the host's index,
// which ApplyARReply derives as its own channel minus 1.
void CLinkView::SetAnalogGain(int channel, int gain)
{
    AnalogChannelSetting s = m_pHost->AnalogChannel(channel);
    s.Gain = gain;
    m_pHost->SetAnalogChannel(channel, s);
}

int CLinkView::AnalogOffset(int channel) const
{
    const AnalogChannelSetting s = m_pHost->AnalogChannel(channel);
    return s.OffsetPositive ? s.OffsetMagnitude : -s.OffsetMagnitude;
}

void CLinkView::SetAnalogOffset(int channel, int offset)
{
    AnalogChannelSetting s = m_pHost->AnalogChannel(channel);
    s.OffsetMagnitude = offset < 0 ? -offset : offset;
    // Zero has no sign, so the stored one is kept: going from -5 to 0 leaves OffsetPositive false.
    if (offset != 0)
        s.OffsetPositive = offset > 0;
    m_pHost->SetAnalogChannel(channel, s);
}

void CLinkView::SetAnalogOffsetPositive(int channel, bool positive)
{
    AnalogChannelSetting s = m_pHost->AnalogChannel(channel);
    s.OffsetPositive = positive;
    m_pHost->SetAnalogChannel(channel, s);
}

void CLinkView::ClearLinkOpen()
{
    m_bLinkOpen = 0;
    m_bTcpIpLink = 0;
    m_bReading = 0;
    m_bWriting = 0;
    // Called last, so whatever it reads finds the flags already cleared.
    OnLinkStateChanged();
}

bool CLinkView::ApplyStatusReply(const BYTE* reply, ModuleStatus* status)
{
    ModuleStatus s;
    if (!DecodeStatusReply(reply, s))
        return false;
    m_fFirmware = float(s.major) + float(s.minor) / 10.0f;
    m_strFirmware.Format("%d.%d", s.major, s.minor);
    // This reply carries only one decimal, so a hundredth left by an earlier ApplySRVReply would
    // no longer belong to the version.
    m_nFirmwareHundredth = 0;
    m_strEditionMarker = s.ovkEdition ? "OVK" : "";
    if (status)
        *status = s;
    return true;
}

// The edit mode is not validated: anything but '1' reports false through `diagramMode`, which may
// be null and is left alone on failure.
bool CLinkView::ApplySRReply(const BYTE* r, bool* diagramMode)
{
    if (!IsUpperHexDigit(r[SETTINGS_LANGUAGE]) || !IsDecDigit(r[SETTINGS_MEMORY_KEEP]) ||
        !IsDecDigit(r[SETTINGS_REMOTE_IO]) || !IsDecDigit(r[SETTINGS_BACKLIGHT]) || !IsDecDigit(r[SETTINGS_SWITCH_4]))
        return false;
    m_nLanguage = HexDigitValue(r[SETTINGS_LANGUAGE]);
    m_nMemoryKeep = r[SETTINGS_MEMORY_KEEP] - '0';
    m_nRemoteIoMode = r[SETTINGS_REMOTE_IO] - '0';
    m_nBacklight = r[SETTINGS_BACKLIGHT] - '0';
    m_nSrSetting4 = r[SETTINGS_SWITCH_4] - '0';
    if (diagramMode)
        *diagramMode = r[SETTINGS_EDIT_MODE] == '1';
    return true;
}

bool CLinkView::ApplySRLanguageAndMemoryKeep(const BYTE* r)
{
    if (!IsUpperHexDigit(r[SETTINGS_LANGUAGE]) || !IsDecDigit(r[SETTINGS_MEMORY_KEEP]))
        return false;
    m_nLanguage = HexDigitValue(r[SETTINGS_LANGUAGE]);
    m_nMemoryKeep = r[SETTINGS_MEMORY_KEEP] - '0';
    return true;
}

namespace {
bool HexPair(const BYTE* p, int& v)
{
    if (!IsUpperHexDigit(p[0]) || !IsUpperHexDigit(p[1]))
        return false;
    v = 16 * HexDigitValue(p[0]) + HexDigitValue(p[1]);
    return true;
}
} // namespace

// The language takes two hex digits here, against one in ApplySRReply. The third pair must be
// valid hex even when `withExtSetting` is false; its value is then dropped and m_nExtSetting
// stays.
bool CLinkView::ApplySRUReply(const BYTE* r, bool withExtSetting)
{
    int lang, set, ext;
    if (!HexPair(r + SRU_LANGUAGE, lang) || !HexPair(r + SRU_CHAR_SET, set) || !HexPair(r + SRU_EXT_SETTING, ext))
        return false;
    m_nLanguage = lang;
    m_nLcdCharSet = set;
    if (withExtSetting)
        m_nExtSetting = ext;
    return true;
}

// Digits 3, 0, 9 make 309 hundredths: version 3.09 with hundredth 9. m_strFirmware keeps its
// major.minor form, to which FirmwareShownText can append the digit.
bool CLinkView::ApplySRVReply(const BYTE* r)
{
    const BYTE* v = r + SRV_FIRMWARE;
    if (!IsDecDigit(v[0]) || !IsDecDigit(v[1]) || !IsDecDigit(v[2]))
        return false;
    // Whole hundredths, so the version compares exactly with its thresholds.
    int hundredths = (v[0] - '0') * 100 + (v[1] - '0') * 10 + (v[2] - '0');
    m_fFirmware = float(hundredths) / 100.0f;
    m_nFirmwareHundredth = v[2] - '0';
    return true;
}

bool CLinkView::ApplySRMReply(const BYTE* r)
{
    // Checks the whole span, so any byte lying between the values must be a digit too.
    for (int i = SWM_SWITCHES; i <= SWM_VALUE_6; ++i)
        if (!IsDecDigit(r[i]))
            return false;
    for (int i = 0; i < 4; ++i)
        m_nSwmValue[i] = r[SWM_SWITCHES + i] - '0';
    // The fifth value spans two digits: '4' and '2' store 42.
    m_nSwmValue[4] = (r[SWM_VALUE_5] - '0') * 10 + (r[SWM_VALUE_5 + 1] - '0');
    m_nSwmValue[5] = r[SWM_VALUE_6] - '0';
    return true;
}

bool CLinkView::ApplyXRReply(const BYTE* r)
{
    if (!IsDecDigit(r[EXTRA_UNITS]) || !IsDecDigit(r[EXTRA_SETTING]))
        return false;
    int units = r[EXTRA_UNITS] - '0';
    if (units > 3)
        return false;
    int d = r[EXTRA_SETTING] - '0';
    m_nExpansionUnits = units;
    m_nXrSettingBit0 = d % 2;
    m_nXrSettingHigh = d / 2;
    // The digit packs a low bit and a higher part: 7 splits into 1 and 3. Above firmware 1.6 the
    // two recombine to 7; at 1.6 or below only the low bit, 1, is kept.
    m_nXrSetting = CompareFirmware(FirmwareTextValue(m_strFirmware), 1.6) > 0
        ? m_nXrSettingBit0 + 2 * m_nXrSettingHigh
        : m_nXrSettingBit0;
    return true;
}

// Channels count from 1 here. An offset of "07" with any sign other than '+' is stored as
// magnitude 7, not positive, which AnalogOffset returns as -7.
bool CLinkView::ApplyARReply(const BYTE* r, int channel)
{
    if (channel < 1 || channel > 8)
        return false;
    const BYTE* gain = r + ANALOG_GAIN;
    const BYTE* offset = r + ANALOG_OFFSET;
    if (!IsDecDigit(gain[0]) || !IsDecDigit(gain[1]) || !IsDecDigit(gain[2]) || !IsDecDigit(offset[0]) ||
        !IsDecDigit(offset[1]))
        return false;
    AnalogChannelSetting s;
    s.Gain = (gain[0] - '0') * 100 + (gain[1] - '0') * 10 + (gain[2] - '0');
    s.OffsetMagnitude = (offset[0] - '0') * 10 + (offset[1] - '0');
    s.OffsetPositive = r[ANALOG_SIGN] == '+';
    m_pHost->SetAnalogChannel(channel - 1, s);
    return true;
}
