// XPM pictures decoded from their text without Qt's picture readers.
#pragma once

#include <string>

class QImage;

namespace vlm {

// Decodes the text of an XPM file (its C array of strings) into `out`. The
// pictures of the resource libraries (one character a pixel, colours in
// hexadecimal or None) are decoded here, into 32-bit pixels with transparent
// ones zero; Qt decodes the strings of any other. What this saves is Qt's
// picture reader, whose first use reads every picture format plug-in's
// description, and its general decoder's time. Refuses (false)
// any text it cannot hand over whole and checked: a header it cannot read,
// too few strings for it, rows shorter than it says, escapes, a huge size.
bool DecodeXpmText(const std::string& text, QImage& out);

} // namespace vlm
