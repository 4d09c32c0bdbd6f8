// CHmiTextHost: what the text-screen editor reads and writes of the diagram
// window it edits. The blocks (its text display blocks and the items whose
// values a screen can show), the program's user glyphs, the front panel's
// 16 x 16 font and its rendering of a screen, and the little the window does
// after the editor changed something. The command that opens the editor
// hands it one; the editor never sees the view or its front panel.
#pragma once
#include "shell/hmi/hmiscreen.h"

class CBlockList;
class CItemBase;
class CLinkView;

namespace fbd {

// Bytes of one 16 x 16 glyph: 16 rows of two bytes.
inline constexpr int HMI_GLYPH_BYTES = 32;
// The program's user glyphs, as the program file keeps them.
using HmiUserGlyphs = BYTE[hmi::USER_ENTRIES][HMI_GLYPH_BYTES];

class CHmiTextHost {
public:
    virtual ~CHmiTextHost() = default;

    // The diagram's blocks: OK writes the edited screens into its text
    // display blocks.
    virtual CBlockList& Blocks() = 0;
    // The program's user glyphs: read when the editor opens, written by OK.
    virtual HmiUserGlyphs& UserGlyphs() = 0;
    // Built-in 16 x 16 glyph n of the LCD font; null outside the font.
    virtual const BYTE* FontGlyph(int n) const = 0;
    // 1 when the window is laid out for large fonts.
    virtual int LargeFonts() const = 0;

    // What decides whether the relay's second alphabets are offered: the
    // panel's link and the relay's firmware, else the program's header text
    // (empty without a document).
    virtual BOOL PanelLinkOpen() const = 0;
    virtual float PanelFirmware() const = 0;
    virtual CString ProgramHeader() const = 0;
    // Rebuilds the panel's LCD character map; TRUE when the LCD shows the
    // alternate character set.
    virtual BOOL BuildCharMap() = 0;

    // The glyphs of text screen `number` (1 to 31) as the panel renders it
    // offline (every value field in its offline form), written into
    // hmi::CELLS entries of `glyphs`. The panel's LCD keeps what it showed.
    virtual void RenderScreenGlyphs(int number, int* glyphs) = 0;
    // The LCD notation of what drives input pin `pin` of a block (" " when
    // nothing does).
    virtual CString PinSourceText(const CItemBase* block, int pin) const = 0;
    // The output mode of analog output channel 1 to 4 (0 for any other).
    virtual int AqOutputMode(int channel) const = 0;

    // The link whose analog settings the editor's analog button edits, and
    // what follows a confirmed change of them (document modified, the panel's
    // gain screen shown anew).
    virtual CLinkView& Link() = 0;
    virtual void AnalogSettingsChanged() = 0;
    // After OK wrote the screens and glyphs back: the panel shows them.
    virtual void ScreensWritten() = 0;
};

} // namespace fbd
