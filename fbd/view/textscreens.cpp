// The view's command that opens the editor of the diagram's text screens,
// and what the view hands that editor: its blocks, the program's user
// glyphs and the front panel's font and rendering of a screen.
#include "fbd/dialogs/hmitextdlg.h"
#include "fbd/model/diagramdocument.h"
#include "fbd/view/vorlopcview.h"

#include <algorithm>

namespace {

// Screens and the analog gain settings on the front panel's LCD, as the
// editor's changes show there.
constexpr int LCD_BROWSING_SCREENS = 1;
constexpr int LCD_IN_MENU = 2;
constexpr int MENU_ANALOG_GAIN = 9;

class CViewTextScreens : public fbd::CHmiTextHost {
public:
    explicit CViewTextScreens(CVorloPCView& view) : View(view) {}

    CBlockList& Blocks() override { return View.EditHost().Diagram().m_BlockList; }
    fbd::HmiUserGlyphs& UserGlyphs() override { return View.EditHost().Settings().UserGlyphs; }
    const BYTE* FontGlyph(int n) const override
    {
        return n >= 0 && n < CFrontPanel::FONT_GLYPHS ? View.Panel().Lcd().FontGlyph(n) : nullptr;
    }
    int LargeFonts() const override { return View.EditHost().LargeFonts(); }
    BOOL PanelLinkOpen() const override { return View.PanelLinkOpen(); }
    float PanelFirmware() const override { return View.PanelFirmware(); }
    CString ProgramHeader() const override
    {
        const CDiagramDocument* doc = View.GetDocument();
        return doc ? doc->HeaderText : CString();
    }
    BOOL BuildCharMap() override
    {
        View.Panel().BuildLcdCharMap();
        return View.Panel().Lcd().CharSet() == 1;
    }
    void RenderScreenGlyphs(int number, int* glyphs) override { View.Panel().RenderHmiScreenAside(number, glyphs); }
    CString PinSourceText(const CItemBase* block, int pin) const override
    {
        return View.Panel().GetPinSourceText(block, pin);
    }
    int AqOutputMode(int channel) const override { return View.Panel().AqModeOf(channel); }
    CLinkView& Link() override { return View.Link(); }
    void AnalogSettingsChanged() override
    {
        View.SetDocModified();
        CFrontPanel& panel = View.Panel();
        if (panel.Menus().Mode() == LCD_IN_MENU && panel.Menus().Page() == MENU_ANALOG_GAIN) {
            panel.BuildAnalogGainScreen();
            View.PanelRedraw();
        }
    }
    void ScreensWritten() override
    {
        CFrontPanel& panel = View.Panel();
        if (panel.Menus().Mode() == LCD_BROWSING_SCREENS && panel.TextScreens().Browsing())
            panel.RenderHmiScreen(panel.TextScreens().Active());
        View.PanelRedraw();
    }

private:
    CVorloPCView& View;
};

} // namespace

void CVorloPCView::OnHmiText()
{
    CViewTextScreens screens(*this);
    fbd::CHmiTextDlg dlg(&screens);
    CDiagramDocument* doc = GetDocument();
    dlg.m_pModelType = doc ? doc->CurrentModel.get() : nullptr;
    if (dlg.DoModal() != IDOK)
        return;
    PushUndoState();
    if (doc)
        doc->SetModifiedFlag(TRUE);
}
