// What a diagram program file (.vfb) holds, told in the words a user drawing
// it would use: its blocks (kind, operand or number, a timer's mode, time
// base and preset), which pin feeds which, and the pixels of the user's own
// display characters. Read with the diagram editor's own file reader and
// the model catalogue of the built program directory.
#pragma once

#include <set>
#include <string>

namespace e2e {

struct DiagramFileFacts {
    bool read = false;
    std::string failure; // why the file could not be read
    // "Input I01", "And", "Timer 01 mode 2 base 1 preset 12.5", "Output Q01", ...
    std::multiset<std::string> blocks;
    // "<block> output <n> -> <block> input <n>", with the blocks named as above.
    std::multiset<std::string> wires;
    // "glyph 0 row 9 column 12": each pixel set in a user display character
    // (16 rows of 16 pixels, row 0 at the top, column 0 at the left).
    std::set<std::string> glyphPixels;
};

DiagramFileFacts ReadDiagramFile(const std::string& path);
// Writes a diagram with no blocks for the first model, as the editor saves
// a new one; false when it could not be written.
bool WriteEmptyDiagramFile(const std::string& path);

} // namespace e2e
