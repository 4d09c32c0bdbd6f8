// The diagram view's answers to the front panel's menu pages: the relay
// commands they run, the program's settings they show and change (kept with
// the program and in the link's copy of the relay settings), the model's
// capacities and the menu mask.
#include "vorlopcview.h"

#include "modelcapacities.h"
#include "vorlopcdoc.h"

#include <algorithm>
#include <cstdlib>

BOOL CVorloPCView::PanelSecondFamily() const
{
    CVorloPCDoc* doc = GetDocument();
    return doc && doc->Family == MODEL_FAMILY_SECOND;
}

void CVorloPCView::PanelReadProgram()
{
    OnRead();
}

void CVorloPCView::PanelClearProgram()
{
    OnEditSelectAll();
    OnEditDelete();
}

void CVorloPCView::PanelShowMessage(UINT id)
{
    MessageDialog.ShowText(id);
}

int CVorloPCView::PanelMenuMask() const
{
    return Settings.ProgramOptions[CDiagramFileSettings::MENU_HIDE_MASK];
}

OperandCapacities CVorloPCView::PanelModelCapacities() const
{
    CVorloPCDoc* doc = GetDocument();
    if (!doc || !doc->CurrentModel)
        return OperandCapacities();
    return OperandCapacitiesOf(*doc->CurrentModel);
}

void CVorloPCView::PanelLoadSettings()
{
    const int stored = Settings.ModulePassword;
    ProgramPassword = (stored > 0 && stored < 0xFFFF) ? stored : 0;
    for (int i = 0; i < CDiagramFileSettings::ANALOG_CHANNELS && i < 8; ++i) {
        AnalogGain[i] = Settings.AnalogGain[i];
        AnalogOffsetPositive[i] = Settings.AnalogOffsetSign[i] != 0;
        AnalogOffset[i] = AnalogOffsetPositive[i] ? std::abs(Settings.AnalogOffset[i])
                                                  : -std::abs(Settings.AnalogOffset[i]);
    }
    SummerTimeMode = Settings.ModuleSettings[15];
    for (int m = 0; m < 3; ++m)
        for (int k = 0; k < 5; ++k)
            SummerTimeRules[m][k] = Settings.ModuleSettings[5 * m + k];
    LcdLanguage = std::clamp(Settings.LcdLanguage, 1, 10);
    MKeep = m_nMemoryKeep;
    RemoteIoMode = m_nRemoteIoMode;
    Backlight = m_nBacklight;
    ExpansionCount = std::clamp(m_nExpansionUnits, 0, 3);
    CKeep = m_nSrSetting4;
    IoAlarm = m_nXrSettingBit0;
    ZKeysOn = m_nXrSettingHigh;
    ExpansionFlags = IoAlarm + 2 * ZKeysOn;
    Rs485Setting[0] = m_nSwmValue[0];
    Rs485Setting[1] = m_nSwmValue[1];
    DrSigned = m_nSwmValue[5] != 0;
    CoilRec = m_nExtSetting;
}

void CVorloPCView::PanelSettingsChanged()
{
    if (ProgramPassword != 0 || (Settings.ModulePassword > 0 && Settings.ModulePassword < 0xFFFF))
        Settings.ModulePassword = ProgramPassword;
    for (int i = 0; i < 8; ++i) {
        Settings.AnalogGain[i] = AnalogGain[i];
        Settings.AnalogOffset[i] = std::abs(AnalogOffset[i]);
        Settings.AnalogOffsetSign[i] = AnalogOffsetPositive[i] ? 1 : 0;
        m_nAnalogGain[i] = AnalogGain[i];
        m_nAnalogOffset[i] = std::abs(AnalogOffset[i]);
        m_bAnalogOffsetPositive[i] = AnalogOffsetPositive[i] ? 1 : 0;
    }
    Settings.ModuleSettings[15] = SummerTimeMode;
    m_nSettingValue[0] = SummerTimeMode;
    for (int m = 0; m < 3; ++m)
        for (int k = 0; k < 5; ++k) {
            Settings.ModuleSettings[5 * m + k] = SummerTimeRules[m][k];
            m_nSettingValue[1 + 5 * m + k] = SummerTimeRules[m][k];
        }
    Settings.LcdLanguage = LcdLanguage;
    m_nMemoryKeep = MKeep;
    m_nRemoteIoMode = RemoteIoMode;
    m_nBacklight = Backlight;
    m_nExpansionUnits = ExpansionCount;
    m_nSrSetting4 = CKeep;
    m_nXrSettingBit0 = IoAlarm;
    m_nXrSettingHigh = ZKeysOn;
    m_nSwmValue[0] = Rs485Setting[0];
    m_nSwmValue[1] = Rs485Setting[1];
    m_nSwmValue[5] = DrSigned;
    m_nExtSetting = CoilRec;
    // The program file's copy follows at once.
    KeepRelaySettings();
}

void CVorloPCView::RefreshAnalogGainScreen()
{
    for (int i = 0; i < 8; ++i) {
        AnalogGain[i] = m_nAnalogGain[i];
        AnalogOffsetPositive[i] = m_bAnalogOffsetPositive[i] != 0;
        AnalogOffset[i] = AnalogOffsetPositive[i] ? std::abs(m_nAnalogOffset[i]) : -std::abs(m_nAnalogOffset[i]);
    }
    if (KeypadMode == 1 && LcdMode == 2 && MenuPage == 10 && EditState != 10) {
        BuildAnalogGainScreen();
        Invalidate(FALSE);
    }
}

void CVorloPCView::RefreshSetupScreen()
{
    PanelLoadSettings();
    if (KeypadMode == 1 && LcdMode == 2 && MenuPage == 8 && RunMode == 0 && EditState != 10) {
        BuildSetupScreen();
        CursorSavedGlyph = LcdCells[CursorCell];
        Invalidate(FALSE);
    }
}

CPoint CVorloPCView::PanelNewItemPosition() const
{
    // Beside a diagram drawn smaller than the window, the item goes into the
    // middle of the margin.
    CPoint at(10, 10);
    if (!GetSafeHwnd())
        return at;
    CRect client;
    GetClientRect(&client);
    const double width = PagesAcross * 1090.0 * Zoom, height = PagesDown * 680.0 * Zoom;
    if (client.Width() > width)
        at.x = int((client.Width() - width) * 0.5);
    if (client.Height() > height)
        at.y = int((client.Height() - height) * 0.5);
    return at;
}
