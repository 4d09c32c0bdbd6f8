// The answers the panel's services give where their owner keeps none.
#include "fbd/panel/panelservices.h"

#include "fbd/model/blocks.h"
#include "shell/panel/lcdglyphs.h"

#include <ctime>

namespace {

// A screen as wide as the smallest the panel lays itself out for.
constexpr int kDefaultDisplayWidth = 1024;
// The firmware a relay has when none is linked.
constexpr float kDefaultFirmware = 3.0f;
// Where an added item goes without a view to place it.
constexpr int kDefaultNewItemX = 10;
constexpr int kDefaultNewItemY = 10;
// The calendar the C library counts from.
constexpr int kTmYearBase = 1900;
constexpr int kTmMonthBase = 1;
// The digital input that analog channel 0 (Ai01) drives: I09.
constexpr int kFirstAnalogDigitalInput = 9;

} // namespace

int CPanelWindow::PanelDisplayWidth() const { return kDefaultDisplayWidth; }

void CPanelWindow::PanelLocalTime(int& year, int& month, int& day, int& weekday, int& hour, int& minute) const
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    year = t.tm_year + kTmYearBase;
    month = t.tm_mon + kTmMonthBase;
    day = t.tm_mday;
    weekday = t.tm_wday;
    hour = t.tm_hour;
    minute = t.tm_min;
}

float CPanelLink::PanelFirmware() const { return kDefaultFirmware; }

const BYTE* CPanelDocument::PanelUserGlyph(int n) const
{
    static const BYTE kBlank[LCD_GLYPH_BYTES] = {};
    (void)n;
    return kBlank;
}

CPoint CPanelDocument::PanelNewItemPosition() const { return CPoint(kDefaultNewItemX, kDefaultNewItemY); }

void CPanelDocument::PanelStoreAnalogInput(int channel, float volts, int digitalState)
{
    CString name;
    name.Format("I%02X", channel + kFirstAnalogDigitalInput);
    if (CItemBase* in = PanelFindBlock(name)) {
        in->m_nPrevOutput = in->m_nOutput;
        in->m_nOutput = digitalState;
    }
    // The Ai block keeps the value in the file: a new value modifies the diagram.
    name.Format("Ai%02X", channel + 1);
    auto* ai = dynamic_cast<CAinput*>(PanelFindBlock(name));
    if (ai && ai->m_fValue != volts) {
        ai->m_fValue = volts;
        PanelDocModified();
    }
}

void CPanelDocument::PanelSwitchInput(char letter, int index, int state)
{
    CString name;
    name.Format("%c%02X", letter, index + 1);
    CItemBase* block = PanelFindBlock(name);
    if (!block || block->m_bVisiting)
        return;
    block->m_nPrevOutput = block->m_nOutput;
    block->m_nOutput = state;
    if (auto* in = dynamic_cast<CInput*>(block))
        in->m_bChanged = 1;
    else if (auto* x = dynamic_cast<CX*>(block))
        x->m_bChanged = 1;
    else if (auto* z = dynamic_cast<CZ*>(block))
        z->m_bChanged = 1;
}
