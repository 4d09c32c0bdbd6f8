// XPM pictures decoded from their text without Qt's picture readers.
#pragma once

#include <string>

class QImage;

namespace vlm {

// Decodes the text of an XPM file (its C array of strings) into `out`. Qt
// decodes the strings itself; what this saves is its picture reader, whose
// first use reads every picture format plug-in's description. Refuses (false)
// any text it cannot hand over whole and checked: a header it cannot read,
// too few strings for it, rows shorter than it says, escapes, a huge size.
bool DecodeXpmText(const std::string& text, QImage& out);

} // namespace vlm
