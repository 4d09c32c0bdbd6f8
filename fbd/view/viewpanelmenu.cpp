// The diagram view's answers to the front panel's menu pages: the relay
// commands they run, the program's settings they show and change (kept with
// the program and in the link's copy of the relay settings), the model's
// capacities and the menu mask.
#include "fbd/view/vorlopcview.h"

#include "fbd/model/modelcapacities.h"
#include "fbd/model/diagramdocument.h"

#include <algorithm>
#include <cstdlib>

BOOL CVorloPCView::PanelSecondFamily() const
{
    CDiagramDocument* doc = GetDocument();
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
    CDiagramDocument* doc = GetDocument();
    if (!doc || !doc->CurrentModel)
        return OperandCapacities();
    return OperandCapacitiesOf(*doc->CurrentModel);
}

void CVorloPCView::PanelLoadSettings()
{
    Panel().ProgramPassword = ProgramPassword();
    for (int i = 0; i < CDiagramFileSettings::ANALOG_CHANNELS && i < 8; ++i) {
        Panel().AnalogGain[i] = Settings.AnalogGain[i];
        Panel().AnalogOffsetPositive[i] = Settings.AnalogOffsetSign[i] != 0;
        Panel().AnalogOffset[i] = Panel().AnalogOffsetPositive[i] ? std::abs(Settings.AnalogOffset[i])
                                                  : -std::abs(Settings.AnalogOffset[i]);
    }
    Panel().SummerTimeMode = Settings.ModuleSettings[15];
    for (int m = 0; m < 3; ++m)
        for (int k = 0; k < 5; ++k)
            Panel().SummerTimeRules[m][k] = Settings.ModuleSettings[5 * m + k];
    Panel().LcdLanguage = std::clamp(Settings.LcdLanguage, 1, 10);
    Panel().MKeep = Link().MemoryKeep();
    Panel().RemoteIoMode = Link().RemoteIoMode();
    Panel().Backlight = Link().Backlight();
    Panel().ExpansionCount = std::clamp(Link().ExpansionUnits(), 0, 3);
    Panel().CKeep = Link().SrSetting4();
    Panel().IoAlarm = Link().XrSettingBit0();
    Panel().ZKeysOn = Link().XrSettingHigh();
    Panel().ExpansionFlags = Panel().IoAlarm + 2 * Panel().ZKeysOn;
    Panel().Rs485Setting[0] = Link().SwmValue(0);
    Panel().Rs485Setting[1] = Link().SwmValue(1);
    Panel().DrSigned = Link().SwmValue(5) != 0;
    Panel().CoilRec = Link().ExtSetting();
}

void CVorloPCView::PanelSettingsChanged()
{
    SetProgramPassword(Panel().ProgramPassword);
    for (int i = 0; i < 8; ++i) {
        Settings.AnalogGain[i] = Panel().AnalogGain[i];
        Settings.AnalogOffset[i] = std::abs(Panel().AnalogOffset[i]);
        Settings.AnalogOffsetSign[i] = Panel().AnalogOffsetPositive[i] ? 1 : 0;
        Link().SetAnalogGain(i, Panel().AnalogGain[i]);
        Link().SetAnalogOffset(i, std::abs(Panel().AnalogOffset[i]));
        Link().SetAnalogOffsetPositive(i, Panel().AnalogOffsetPositive[i] ? 1 : 0);
    }
    Settings.ModuleSettings[15] = Panel().SummerTimeMode;
    Link().SetSettingValue(0, Panel().SummerTimeMode);
    for (int m = 0; m < 3; ++m)
        for (int k = 0; k < 5; ++k) {
            Settings.ModuleSettings[5 * m + k] = Panel().SummerTimeRules[m][k];
            Link().SetSettingValue(1 + 5 * m + k, Panel().SummerTimeRules[m][k]);
        }
    Settings.LcdLanguage = Panel().LcdLanguage;
    Link().SetMemoryKeep(Panel().MKeep);
    Link().SetRemoteIoMode(Panel().RemoteIoMode);
    Link().SetBacklight(Panel().Backlight);
    Link().SetExpansionUnits(Panel().ExpansionCount);
    Link().SetSrSetting4(Panel().CKeep);
    Link().SetXrSettingBit0(Panel().IoAlarm);
    Link().SetXrSettingHigh(Panel().ZKeysOn);
    Link().SetSwmValue(0, Panel().Rs485Setting[0]);
    Link().SetSwmValue(1, Panel().Rs485Setting[1]);
    Link().SetSwmValue(5, Panel().DrSigned);
    Link().SetExtSetting(Panel().CoilRec);
    // The program file's copy follows at once.
    KeepRelaySettings();
}

void CVorloPCView::RefreshAnalogGainScreen()
{
    for (int i = 0; i < 8; ++i) {
        Panel().AnalogGain[i] = Link().AnalogGain(i);
        Panel().AnalogOffsetPositive[i] = Link().AnalogOffsetPositive(i) != 0;
        Panel().AnalogOffset[i] =
            Panel().AnalogOffsetPositive[i] ? std::abs(Link().AnalogOffset(i)) : -std::abs(Link().AnalogOffset(i));
    }
    if (KeypadMode == 1 && Panel().LcdMode == LCD_MENU && Panel().MenuPage == MENU_ANALOG_SET && Panel().EditState != EDIT_DIGITS) {
        Panel().BuildAnalogGainScreen();
        Invalidate(FALSE);
    }
}

void CVorloPCView::RefreshSetupScreen()
{
    PanelLoadSettings();
    if (KeypadMode == 1 && Panel().LcdMode == LCD_MENU && Panel().MenuPage == MENU_SETUP && Panel().RunMode == 0 && Panel().EditState != EDIT_DIGITS) {
        Panel().BuildSetupScreen();
        Panel().CursorSavedGlyph = Panel().LcdCells[Panel().CursorCell];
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
