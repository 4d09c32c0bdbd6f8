// The decoders of the ladder program image, fed with whatever a line
// delivers in place of a read reply:
// - "ladimage": the first byte picks the reply (a rung group of either row
//   layout, a record of any kind and number, an analog channel, data or
//   holding registers, analog outputs, a user glyph), the rest is the reply
//   on the zero-filled 200-byte buffer the link reads into. The decoder may
//   write only the part of the program its reply names; the link grid keeps
//   its two values and the registers their five digits. The comparison of
//   the decoded image with an empty program then reads no record outside
//   its table, whatever the grid's coil numbers.
//   The legacy image of firmware 2.5 and older has decoders of its own: a
//   rung group of the compact rows or a record of its kinds, after which
//   the compact layout is converted as a read converts it.
#include "fuzz/fuzztarget.h"

#include "tests/relay/fakeladderprogram.h"
#include "tests/relay/fakerelay.h"
#include "ladder/link/ladprotocol.h"
#include "link/linkglobals.h"
#include "ladder/transfer/programcompare.h"
#include "ladder/transfer/programimage.h"
#include "ladder/transfer/legacyimage.h"
#include "ladder/model/ladderfile.h"

#include <cstring>
#include <memory>

namespace fuzz_ladimage {

using namespace vlmfuzz;

std::unique_ptr<CLadderProgram> NewProgram(int layout)
{
    CLadderProgramContext ctx;
    ctx.EditionWord = "KAV";
    auto p = std::make_unique<CLadderProgram>(ctx);
    if (layout) {
        p->RowLayout = 1;
        p->ApplyRowLayout();
    }
    return p;
}

enum Pick {
    PICK_RUNG, PICK_RECORD, PICK_ANALOG, PICK_DR, PICK_HOLDING, PICK_AQ, PICK_GLYPH, PICK_LEGACY_RUNG, PICK_LEGACY_RECORD,
    PICK_COUNT
};

int Run(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const int pick = in.Byte() % PICK_COUNT;
    const int which = in.Byte();
    const int layout = in.Byte() & 1;
    BYTE reply[200] = {};
    const std::string bytes = in.Rest();
    std::memcpy(reply, bytes.data(), bytes.size() < sizeof reply ? bytes.size() : sizeof reply);

    auto p = NewProgram(layout);
    const auto empty = NewProgram(layout);
    switch (pick) {
    case PICK_RUNG: {
        const int group = 1 + which % lad::RungGroupCount(*p);
        lad::ClearRungGrids(*p);
        lad::DecodeRungReply(*p, group, reply);
        const int s = p->CharsPerRow, first = 4 * (group - 1) * s;
        for (int i = 0; i < LAD_GRID_BYTES; ++i) {
            Require(p->LadderLinkGrid[i] == 0 || p->LadderLinkGrid[i] == 3, "link bytes are 0 or 3");
            // The group's rows, and the row above it for a link that starts there.
            if (i < first - s || i >= first + 4 * s)
                Require(p->LadderTextGrid[i] == 0, "a rung reply writes only its rows");
        }
        break;
    }
    case PICK_RECORD: {
        const auto kind = lad::RecordKind(which % lad::RK_COUNT);
        const int n = 1 + (which / lad::RK_COUNT) % lad::RecordInstances(kind);
        lad::DecodeRecordReply(*p, kind, n, reply);
        break;
    }
    case PICK_ANALOG: lad::DecodeAnalogReply(*p, 1 + which % 8, reply); break;
    case PICK_DR: lad::DecodeDataRegisterReply(*p, reply); break;
    case PICK_HOLDING:
        lad::DecodeHoldingReply(*p, reply);
        for (int k = 0; k < LAD_HOLDING_REGISTERS; ++k) {
            const int v = p->HoldingRegister(k);
            Require(v >= -99999 && v <= 99999, "a register holds five digits and a sign");
        }
        break;
    case PICK_AQ: lad::DecodeAnalogOutputReply(*p, reply); break;
    case PICK_GLYPH: lad::DecodeGlyphReply(*p, which % LAD_USER_GLYPHS, reply); break;
    case PICK_LEGACY_RUNG: {
        if (layout)
            return 0; // the legacy image knows 4-element rows only
        const int group = 1 + which % lad::LEGACY_RUNG_GROUPS;
        lad::ClearLegacyGrids(*p);
        BYTE cleared[LAD_GRID_BYTES];
        std::memcpy(cleared, p->LadderTextGrid, sizeof cleared);
        lad::DecodeLegacyRungReply(*p, group, reply);
        const int row = lad::LEGACY_COMPACT_ROW, first = 4 * (group - 1) * row;
        for (int i = 0; i < LAD_GRID_BYTES; ++i) {
            Require(p->LadderLinkGrid[i] == 0 || p->LadderLinkGrid[i] == 3, "link bytes are 0 or 3");
            if (i < first - row || i >= first + 4 * row)
                Require(p->LadderTextGrid[i] == cleared[i], "a rung reply writes only its compact rows");
        }
        ConvertLegacyProgram(*p);
        break;
    }
    case PICK_LEGACY_RECORD: {
        if (layout)
            return 0;
        const auto kind = lad::RecordKind(which % (lad::RK_L + 1));
        const int n = 1 + (which / (lad::RK_L + 1)) % (kind == lad::RK_P ? 1 : lad::LEGACY_INSTANCES);
        lad::DecodeLegacyRecordReply(*p, kind, n, reply);
        ConvertLegacyProgram(*p);
        break;
    }
    default: break;
    }
    Require(p->RowLayout == layout, "a reply never changes the row layout");
    lad::CompareProgramImages(*empty, *p);
    lad::CompareProgramImages(*p, *empty);
    return 0;
}

// The fake relay's replies to the read requests of a program written to it.
void Seeds(std::vector<std::string>& seeds)
{
    LinkHolder().SetDocStationId(1);
    BrandCode = "KAV";
    fakerelay::FakeRelay relay;
    auto image = fakerelay::InstallLadderProgram(relay);
    auto p = NewProgram(0);
    std::memcpy(p->LadderTextGrid, "I01-m02 ", 8);
    std::memcpy(p->LadderTextGrid + 12, "\x07Q01", 4);
    std::memcpy(p->LadderTextGrid + 16 + 12, " T01", 4);
    p->LadderTextGrid[3] = 3;
    p->LadderTextGrid[16 + 3] = 13;
    p->Params.Record(PT_T, 1)[1] = 0x21;
    p->HoldingRegister(1) = -1234;
    p->UserGlyphs[3][0] = 0x81;
    BYTE f[200];
    auto write = [&](int index) { relay.Answer(std::string(reinterpret_cast<char*>(f), std::size_t(lad::RequestLengths[index]))); };
    write(lad::BuildRungFrame(*p, 1, f));
    write(lad::BuildRecordFrame(*p, lad::RK_T, 1, 3.1f, f));
    write(lad::BuildHoldingFrame(*p, 0xD0, f));
    write(lad::BuildGlyphFrame(*p, 3, f));
    auto seed = [&](int pick, int which, int layout, int index) {
        const std::string reply =
            relay.Answer(std::string(reinterpret_cast<char*>(f), std::size_t(lad::RequestLengths[index])));
        seeds.push_back(std::string{char(pick), char(which), char(layout)} + reply);
    };
    seed(PICK_RUNG, 0, 0, lad::BuildRungRequest(*p, 1, f));
    seed(PICK_RECORD, lad::RK_T, 0, lad::BuildRecordRequest(lad::RK_T, 1, f));
    seed(PICK_RECORD, lad::RK_AS, 0, lad::BuildRecordRequest(lad::RK_AS, 1, f));
    seed(PICK_RECORD, lad::RK_H, 0, lad::BuildRecordRequest(lad::RK_H, 1, f));
    seed(PICK_ANALOG, 0, 0, lad::BuildAnalogRequest(1, f));
    seed(PICK_DR, 0, 0, lad::BuildDataRegisterRequest(1, f));
    seed(PICK_HOLDING, 0, 0, lad::BuildHoldingRequest(0xD0, f));
    seed(PICK_AQ, 0, 0, lad::BuildAnalogOutputRequest(f));
    seed(PICK_GLYPH, 3, 0, lad::BuildGlyphRequest(3, f));
    auto six = NewProgram(1);
    seed(PICK_RUNG, 1, 1, lad::BuildRungRequest(*six, 2, f));

    // The legacy image, from a relay of firmware 2.5.
    fakerelay::FakeRelay old;
    old.Update([](fakerelay::RelayState& s) { s.fwMajor = 2; s.fwMinor = 5; });
    auto legacy = fakerelay::InstallLadderProgram(old);
    auto writeOld = [&](int index) { old.Answer(std::string(reinterpret_cast<char*>(f), std::size_t(lad::RequestLengths[index]))); };
    p->Params.Record(PT_C, 2)[1] = 0x83;
    p->Params.Record(PT_R, 3)[1] = 0x30;
    writeOld(lad::BuildLegacyRungFrame(*p, 1, f));
    writeOld(lad::BuildLegacyRecordFrame(*p, lad::RK_T, 1, f));
    writeOld(lad::BuildLegacyRecordFrame(*p, lad::RK_C, 2, f));
    writeOld(lad::BuildLegacyRecordFrame(*p, lad::RK_R, 3, f));
    auto seedOld = [&](int pick, int which, int index) {
        const std::string reply =
            old.Answer(std::string(reinterpret_cast<char*>(f), std::size_t(lad::RequestLengths[index])));
        seeds.push_back(std::string{char(pick), char(which), char(0)} + reply);
    };
    const int kinds = lad::RK_L + 1;
    seedOld(PICK_LEGACY_RUNG, 0, lad::BuildLegacyRungRequest(1, f));
    seedOld(PICK_LEGACY_RECORD, lad::RK_T, lad::BuildLegacyRecordRequest(lad::RK_T, 1, f));
    seedOld(PICK_LEGACY_RECORD, lad::RK_C + kinds, lad::BuildLegacyRecordRequest(lad::RK_C, 2, f));
    seedOld(PICK_LEGACY_RECORD, lad::RK_R + 2 * kinds, lad::BuildLegacyRecordRequest(lad::RK_R, 3, f));
    seedOld(PICK_LEGACY_RECORD, lad::RK_H, lad::BuildLegacyRecordRequest(lad::RK_H, 1, f));
    seedOld(PICK_LEGACY_RECORD, lad::RK_P, lad::BuildLegacyRecordRequest(lad::RK_P, 1, f));
    seedOld(PICK_LEGACY_RECORD, lad::RK_G, lad::BuildLegacyRecordRequest(lad::RK_G, 1, f));
    seedOld(PICK_LEGACY_RECORD, lad::RK_L, lad::BuildLegacyRecordRequest(lad::RK_L, 1, f));
}

const Registrar reg("ladimage", Run, Seeds);

} // namespace fuzz_ladimage
