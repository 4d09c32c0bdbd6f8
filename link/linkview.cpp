#include "link/linkview.h"

#include <cmath>
#include <cstdlib>

int CompareFirmware(double version, double threshold)
{
    // Thousandths on both sides: the version has at most two decimals, some
    // thresholds three (3.099), and neither is trusted to its last binary bit.
    long long v = std::llround(version * 100.0) * 10;
    long long t = std::llround(threshold * 1000.0);
    return v < t ? -1 : (v > t ? 1 : 0);
}

double FirmwareTextValue(const CString& text) { return std::atof(text.GetString()); }

bool DecodeStatusReply(const BYTE* r, ModuleStatus& s)
{
    if (!IsDecDigit(r[7]) || !IsDecDigit(r[8]) || !IsDecDigit(r[9]) || !IsUpperHexDigit(r[10]) ||
        !IsUpperHexDigit(r[11]) || !IsDecDigit(r[12]))
        return false;
    s.running = r[7] == '1';
    s.major = r[8] - '0';
    s.minor = r[9] - '0';
    s.modelCode = 16 * HexDigitValue(r[10]) + HexDigitValue(r[11]);
    s.passwordSet = r[12] == '1';
    s.ovkEdition = r[4] == '2';
    return true;
}

void CLinkView::ClearLinkOpen()
{
    m_bLinkOpen = 0;
    m_bTcpIpLink = 0;
    m_bReading = 0;
    m_bWriting = 0;
    OnLinkStateChanged();
}

bool CLinkView::ApplyStatusReply(const BYTE* reply, ModuleStatus* status)
{
    ModuleStatus s;
    if (!DecodeStatusReply(reply, s))
        return false;
    m_fFirmware = float(s.major) + float(s.minor) / 10.0f;
    m_strFirmware.Format("%d.%d", s.major, s.minor);
    m_strEditionMarker = s.ovkEdition ? "OVK" : "";
    if (status)
        *status = s;
    return true;
}

bool CLinkView::ApplySRReply(const BYTE* r, bool* diagramMode)
{
    if (!IsUpperHexDigit(r[7]) || !IsDecDigit(r[9]) || !IsDecDigit(r[10]) || !IsDecDigit(r[11]) ||
        !IsDecDigit(r[12]))
        return false;
    m_nLanguage = HexDigitValue(r[7]);
    m_nMemoryKeep = r[9] - '0';
    m_nRemoteIoMode = r[10] - '0';
    m_nBacklight = r[11] - '0';
    m_nSrSetting4 = r[12] - '0';
    if (diagramMode)
        *diagramMode = r[8] == '1';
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

bool CLinkView::ApplySRUReply(const BYTE* r)
{
    int lang, set, ext;
    if (!HexPair(r + 8, lang) || !HexPair(r + 10, set) || !HexPair(r + 14, ext))
        return false;
    m_nLanguage = lang;
    m_nLcdCharSet = set;
    m_nExtSetting = ext;
    return true;
}

bool CLinkView::ApplySRVReply(const BYTE* r)
{
    if (!IsDecDigit(r[8]) || !IsDecDigit(r[9]) || !IsDecDigit(r[10]))
        return false;
    // Whole hundredths, so the version compares exactly with its thresholds.
    int hundredths = (r[8] - '0') * 100 + (r[9] - '0') * 10 + (r[10] - '0');
    m_fFirmware = float(hundredths) / 100.0f;
    return true;
}

bool CLinkView::ApplySRMReply(const BYTE* r)
{
    for (int i = 8; i <= 14; ++i)
        if (!IsDecDigit(r[i]))
            return false;
    for (int i = 0; i < 4; ++i)
        m_nSwmValue[i] = r[8 + i] - '0';
    m_nSwmValue[4] = (r[12] - '0') * 10 + (r[13] - '0');
    m_nSwmValue[5] = r[14] - '0';
    return true;
}

bool CLinkView::ApplyXRReply(const BYTE* r)
{
    if (!IsDecDigit(r[7]) || !IsDecDigit(r[8]))
        return false;
    int units = r[7] - '0';
    if (units > 3)
        return false;
    int d = r[8] - '0';
    m_nExpansionUnits = units;
    m_nXrSettingBit0 = d % 2;
    m_nXrSettingHigh = d / 2;
    m_nXrSetting = CompareFirmware(FirmwareTextValue(m_strFirmware), 1.6) > 0
        ? m_nXrSettingBit0 + 2 * m_nXrSettingHigh
        : m_nXrSettingBit0;
    return true;
}

bool CLinkView::ApplyARReply(const BYTE* r, int channel)
{
    if (channel < 1 || channel > 8)
        return false;
    if (!IsDecDigit(r[7]) || !IsDecDigit(r[8]) || !IsDecDigit(r[9]) || !IsDecDigit(r[11]) || !IsDecDigit(r[12]))
        return false;
    int k = channel - 1;
    m_nAnalogGain[k] = (r[7] - '0') * 100 + (r[8] - '0') * 10 + (r[9] - '0');
    m_bAnalogOffsetPositive[k] = r[10] == '+';
    int mag = (r[11] - '0') * 10 + (r[12] - '0');
    m_nAnalogOffset[k] = m_bAnalogOffsetPositive[k] ? mag : -mag;
    return true;
}
