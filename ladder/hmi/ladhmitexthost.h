// lad::CHmiTextHost: what the ladder editor's text-screen editor reads and
// writes of the view that opens it. The program (its text screens, user
// glyphs and H records, and the coils and tables that tell which blocks a
// screen can show), whether the link is open, the LCD font and the display's
// layout, and what follows written screens or the analog settings button.
// The view hands it one; the editor never sees the view.
#pragma once
#include "platform/core/platform.h"

class CLadderProgram;

// One 16 x 16 glyph: 16 rows of two bytes.
using LcdGlyphRow = BYTE[32];

namespace lad {

class CHmiTextHost {
public:
    virtual ~CHmiTextHost() = default;

    // The program whose text screens are edited.
    virtual CLadderProgram& Program() = 0;
    // TRUE while the link to the relay is open (the relay's firmware then
    // decides which alphabets are offered).
    virtual bool LinkOpen() const = 0;
    // 1 when the display's horizontal resolution is above 96 dots per inch.
    virtual int LargeFontLayout() const = 0;
    // The open 16 x 16 LCD font file; null when it is missing.
    virtual CFile* LcdFontFile() const = 0;
    // The 96 built-in 16 x 16 glyphs read from the font file; null without it.
    virtual const LcdGlyphRow* LcdFontGlyphs() const = 0;
    // After the editor wrote the screens back: the document is modified, an
    // undo snapshot is taken and the panel shows the new screens.
    virtual void TextScreensWritten() = 0;
    // The analog-input settings dialog, modal.
    virtual void OpenAnalogSettings() = 0;
};

} // namespace lad
