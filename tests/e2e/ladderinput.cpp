/*
 * Builds a ladder program in memory and stores it through the ladder model's archive code, or
 * loads such a file and reduces it to a few facts. Both directions share one edition context and
 * the same cell offsets, so a row is looked for where it was put. A file that cannot be opened
 * gives false or default facts.
 */
#include "tests/e2e/ladderinput.h"

#include "ladder/model/ladderfile.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"

#include <cstring>

namespace e2e {

namespace {

// The cell of the first row's coil (four cells of four characters a row).
constexpr int kCoilCell = 3;
constexpr int kCellChars = 4;
constexpr int kContactChars = 3;
// The connector byte after the contact: a horizontal link to the next cell.
constexpr int kConnectorAt = 3;
constexpr unsigned char kHorizontalLink = 3;

CLadderProgramContext Edition()
{
    CLadderProgramContext ctx;
    ctx.EditionWord = "KAV";
    ctx.ProgramHeader = "KAV LAD Ver:26";
    return ctx;
}

} // namespace

bool WriteLadderFile(const std::string& path, int station, bool withRow)
{
    CLadderProgram program(Edition());
    program.ResetForNewProgram();
    program.EmptyGrids();
    if (withRow) {
        std::memcpy(program.LadderTextGrid, kRowContact.data(), kContactChars);
        program.LadderTextGrid[kConnectorAt] = kHorizontalLink;
        // Cell 3 at 4 characters a cell starts at byte 12: the kind byte goes there, "Q01" to
        // bytes 13 to 15.
        std::memcpy(program.LadderTextGrid + kCoilCell * kCellChars, kRowCoil.data(), kCellChars);
        // The raw copies above update no counts, so this has to follow them.
        program.RecountUsage();
    }
    CLadderFileDoc doc;
    doc.ModelCode = kFirstLadderModel;
    doc.ModelIndex = 0;
    doc.StationId = station;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite))
        return false;
    CArchive ar(&file, CArchive::store);
    WriteLadderProgram(ar, program, doc);
    ar.Close();
    file.Close();
    return true;
}

LadderFileFacts ReadLadderFile(const std::string& path)
{
    LadderFileFacts facts;
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead))
        return facts;
    CLadderProgram program(Edition());
    CLadderFileDoc doc;
    CArchive ar(&file, CArchive::load);
    const CLadderFileResult r = ReadLadderProgram(ar, program, doc);
    ar.Close();
    file.Close();
    // Facts are filled only after a full load, so a caller polling during a save sees `read` false
    // and station -1.
    if (r.Status != VOR_OK)
        return facts;
    facts.read = true;
    facts.station = doc.StationId;
    facts.modelCode = doc.ModelCode;
    // Three characters only: the cell's fourth byte is the connector.
    facts.contact.assign(reinterpret_cast<const char*>(program.LadderTextGrid), kContactChars);
    facts.coil.assign(reinterpret_cast<const char*>(program.LadderTextGrid + kCoilCell * kCellChars), kCellChars);
    return facts;
}

} // namespace e2e
