// What a diagram program file (.vfb) holds, told in the words a user drawing
// it would use: its blocks (kind, operand or number, a timer's mode) and
// which pin feeds which. Read with the diagram editor's own file reader and
// the model catalogue of the built program directory.
#pragma once

#include <set>
#include <string>

namespace e2e {

struct DiagramFileFacts {
    bool read = false;
    std::string failure; // why the file could not be read
    // "Input I01", "And", "Timer 01 mode 2", "Output Q01", ...
    std::multiset<std::string> blocks;
    // "<block> output <n> -> <block> input <n>", with the blocks named as above.
    std::multiset<std::string> wires;
};

DiagramFileFacts ReadDiagramFile(const std::string& path);

} // namespace e2e
