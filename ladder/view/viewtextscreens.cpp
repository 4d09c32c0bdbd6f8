// The ladder view's text screens: the text-screen editor (command 32773 and
// the H element page's button), what the editor asks of the view, and the
// upkeep of the screens' value fields after every program edit.
#include "ladder/view/rq7ladderview.h"

#include "platform/gui/dc.h"
#include "ladder/hmi/hmifieldupkeep.h"
#include "ladder/hmi/ladhmitextdlg.h"
#include "ladder/panel/ladderpanel.h"
#include "ladder/view/ladderdocument.h"

void CRQ7LADDERView::ValidateHmiFields()
{
    BuildBlockUsage();
    UpkeepTextScreenFields(*this, m_BlockUsage);
}

namespace {

// What the text-screen editor works on, from the view that opens it.
class CViewTextScreens : public lad::CHmiTextHost {
public:
    explicit CViewTextScreens(CRQ7LADDERView& view) : View(view) {}
    CLadderProgram& Program() override { return View; }
    bool LinkOpen() const override { return View.LinkOpen() != 0; }
    int LargeFontLayout() const override { return View.LargeFontLayout(); }
    CFile* LcdFontFile() const override { return View.LcdFontFile(); }
    const LcdGlyphRow* LcdFontGlyphs() const override { return View.LcdFontGlyphs(); }
    void TextScreensWritten() override { View.TextScreensWritten(); }
    void OpenAnalogSettings() override { View.OnAnalogChannels(); }

private:
    CRQ7LADDERView& View;
};

} // namespace

void CRQ7LADDERView::OnTextScreens() { OpenTextScreenEditor(0, nullptr); }

INT_PTR CRQ7LADDERView::OpenTextScreenEditor(int start, const int* modeOne)
{
    CViewTextScreens screens(*this);
    lad::CHmiTextDlg dlg(&screens);
    if (modeOne)
        for (int s = 0; s < lad::CHmiTextDlg::SCREENS; ++s)
            if (modeOne[s])
                dlg.m_bScreenMode1[s] = 1;
    dlg.m_nScreen = start >= 0 && start < lad::CHmiTextDlg::SCREENS ? start : 0;
    return dlg.DoModal();
}

int CRQ7LADDERView::LargeFontLayout() const
{
    CClientDC screen(nullptr);
    return screen.GetDeviceCaps(LOGPIXELSX) > 96 ? 1 : 0;
}

CFile* g_pLadFontFile = nullptr;

CFile* CRQ7LADDERView::LcdFontFile() const { return g_pLadFontFile; }

const LcdGlyphRow* CRQ7LADDERView::LcdFontGlyphs() const
{
    return m_Panel && g_pLadFontFile ? m_Panel->Font().GlyphTable() : nullptr;
}

void CRQ7LADDERView::TextScreensWritten()
{
    MarkModified();
    SaveUndoSnapshot();
    // The panel's screens are composed afresh from the new bytes and glyphs.
    if (m_Panel) {
        m_Panel->ComposeTextScreens();
        if (m_PanelMode)
            Invalidate(FALSE);
    }
}
