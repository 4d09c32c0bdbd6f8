// The diagram view's answers to the front panel's menu pages: the relay
// commands they run, the program's settings they show and change (kept with
// the program and in the link's copy of the relay settings), the model's
// capacities and the menu mask.
#include "fbd/view/vorlopcview.h"

#include "fbd/model/modelcapacities.h"
#include "fbd/model/diagramdocument.h"

#include <algorithm>
#include <cstdlib>

// Answers the front panel's menus by moving settings between three holders: the panel's own
// settings, the view's file settings and the link's copy. PanelLoadSettings fills the panel from
// the other two, and PanelSettingsChanged writes the panel's values back to both. The refresh
// methods rebuild a menu page only while the keypad shows it.
BOOL CVorloPCView::PanelSecondFamily() const
{
    CDiagramDocument* doc = GetDocument();
    return doc && doc->Family == MODEL_FAMILY_SECOND;
}

void CVorloPCView::PanelReadProgram()
{
    OnRead();
}

// Deletion works on the selection, so everything is selected first; OnEditDelete then records the
// undo state and marks the document modified.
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
    Panel().Settings().SetPassword(ProgramPassword());
    Panel().Settings().SetSummerMode(Settings.ModuleSettings[15]);
    // Entries 0 to 14 hold three rules of five values, and 15 the mode: m = 2, k = 4 reads entry
    // 14.
    for (int m = 0; m < 3; ++m)
        for (int k = 0; k < 5; ++k)
            Panel().Settings().SetSummerRule(m, k, Settings.ModuleSettings[5 * m + k]);
    // A stored language outside 1 to 10 is pulled to the nearer end, so 0 becomes 1.
    Panel().Lcd().SetLanguage(std::clamp(Settings.LcdLanguage, 1, 10));
    Panel().Settings().SetKeepM(Link().MemoryKeep());
    Panel().Settings().SetRemoteIo(Link().RemoteIoMode());
    Panel().Settings().SetBacklightMode(Link().Backlight());
    Panel().Settings().SetExpansions(std::clamp(Link().ExpansionUnits(), 0, 3));
    Panel().Settings().SetKeepC(Link().SrSetting4());
    Panel().Settings().SetAlarm(Link().XrSettingBit0());
    Panel().Settings().SetZKeys(Link().XrSettingHigh());
    // Reads back the two values just set, so it must follow them: alarm 1 and Z keys 1 give 3.
    Panel().Settings().SetExpansionBits(Panel().Settings().Alarm() + 2 * Panel().Settings().ZKeys());
    Panel().Settings().SetRs485(0, Link().SwmValue(0));
    Panel().Settings().SetRs485(1, Link().SwmValue(1));
    Panel().Settings().SetSignedRegisters(Link().SwmValue(5) != 0);
    Panel().Settings().SetCoilRecord(Link().ExtSetting());
}

void CVorloPCView::PanelSettingsChanged()
{
    SetProgramPassword(Panel().Settings().Password());
    Settings.ModuleSettings[15] = Panel().Settings().SummerMode();
    Link().SetSettingValue(0, Panel().Settings().SummerMode());
    for (int m = 0; m < 3; ++m)
        for (int k = 0; k < 5; ++k) {
            // The link keeps the mode at 0, so its rules sit one place higher: m = 1, k = 2 goes
            // to entry 7 here and 8 there.
            Settings.ModuleSettings[5 * m + k] = Panel().Settings().SummerRule(m, k);
            Link().SetSettingValue(1 + 5 * m + k, Panel().Settings().SummerRule(m, k));
        }
    Settings.LcdLanguage = Panel().Lcd().Language();
    // These setters must run before KeepRelaySettings, which copies from the link, not from the
    // panel.
    Link().SetMemoryKeep(Panel().Settings().KeepM());
    Link().SetRemoteIoMode(Panel().Settings().RemoteIo());
    Link().SetBacklight(Panel().Settings().BacklightMode());
    Link().SetExpansionUnits(Panel().Settings().Expansions());
    Link().SetSrSetting4(Panel().Settings().KeepC());
    Link().SetXrSettingBit0(Panel().Settings().Alarm());
    Link().SetXrSettingHigh(Panel().Settings().ZKeys());
    Link().SetSwmValue(0, Panel().Settings().Rs485(0));
    Link().SetSwmValue(1, Panel().Settings().Rs485(1));
    Link().SetSwmValue(5, Panel().Settings().SignedRegisters());
    Link().SetExtSetting(Panel().Settings().CoilRecord());
    // The program file's copy follows at once.
    KeepRelaySettings();
}

void CVorloPCView::RefreshAnalogGainScreen()
{
    // While digits are being edited the page is left alone, so a rebuild cannot disturb the entry.
    if (KeypadMode == 1 && Panel().Menus().Mode() == LCD_MENU && Panel().Menus().Page() == MENU_ANALOG_SET &&
        Panel().Menus().Edit() != EDIT_DIGITS) {
        Panel().BuildAnalogGainScreen();
        Invalidate(FALSE);
    }
}

void CVorloPCView::RefreshSetupScreen()
{
    // The panel's values are reloaded even when the setup page is not showing.
    PanelLoadSettings();
    if (KeypadMode == 1 && Panel().Menus().Mode() == LCD_MENU && Panel().Menus().Page() == MENU_SETUP &&
        Panel().Menus().Running() == 0 && Panel().Menus().Edit() != EDIT_DIGITS) {
        Panel().BuildSetupScreen();
        // The glyph kept for the cursor's cell must come from the rebuilt screen, or restoring it
        // would bring back an old character.
        Panel().Lcd().SetSavedGlyph(Panel().Lcd().Cell(Panel().Lcd().Cursor()));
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
    // Each axis is centred separately: one page at zoom 0.5 is 545 wide, so a 1000 wide window
    // gives x = 227. An axis without spare room keeps 10.
    const double width = PagesAcross * 1090.0 * Zoom, height = PagesDown * 680.0 * Zoom;
    if (client.Width() > width)
        at.x = int((client.Width() - width) * 0.5);
    if (client.Height() > height)
        at.y = int((client.Height() - height) * 0.5);
    return at;
}
