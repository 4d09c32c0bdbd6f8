// The ladder program files the end-to-end tests start from and read back.
#pragma once

#include <string>

namespace e2e {

// A ladder program file's station number and the first row's contact and
// coil texts, as the file holds them.
struct LadderFileFacts {
    bool read = false;
    int station = -1;
    int modelCode = -1;
    std::string contact; // row 1, first cell: "I01"
    std::string coil;    // row 1, coil cell: kind byte and "Q01"
};

// The model code of the first model in the ladder editor's list.
constexpr int kFirstLadderModel = 0x08;

// Writes a program for the first model at `station`; with `withRow` its
// first row is I01 driving Q01, else it is empty.
bool WriteLadderFile(const std::string& path, int station, bool withRow);
LadderFileFacts ReadLadderFile(const std::string& path);

// The texts a program with its row holds.
inline const std::string kRowContact = "I01";
inline const std::string kRowCoil = std::string("\x07") + "Q01";

} // namespace e2e
