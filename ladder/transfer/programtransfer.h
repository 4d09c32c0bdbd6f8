// The program writer and reader of both image generations: the whole program
// image frame after frame through the ladder editor's exchange routine, with
// the transfer progress window following the phases. Each runs in one call
// (the first tick of the view's write or read timer) and stops at the first
// exchange that fails; the exchange routine has told the user why. Both
// generations share one walk per phase; what differs between them is a table
// of builders and decoders.
#pragma once

#include "ladder/model/ladderprogram.h"
#include "ladder/link/programcheck.h"
#include "ladder/transfer/programimage.h"

class CTransferProgress;
class CTransferProgressDlg;
class CWnd;

namespace lad {

class CModuleProtocol;
struct ImageCodec;

// Progress captions (ladder editor's resource library).
enum {
    IDS_LAD_WRITE_RUNGS = 61594, IDS_LAD_WRITE_TIMERS, IDS_LAD_WRITE_COUNTERS, IDS_LAD_WRITE_COMPARATORS,
    IDS_LAD_WRITE_CLOCKS, IDS_LAD_WRITE_SCREENS, IDS_LAD_WRITE_ANALOG, IDS_LAD_WRITE_PWM, IDS_LAD_WRITE_LINKS,
    IDS_LAD_WRITE_GLYPHS = 61605,
    IDS_LAD_READ_RUNGS = 61606, IDS_LAD_READ_TIMERS, IDS_LAD_READ_COUNTERS, IDS_LAD_READ_COMPARATORS,
    IDS_LAD_READ_CLOCKS, IDS_LAD_READ_SCREENS, IDS_LAD_READ_ANALOG, IDS_LAD_READ_PWM, IDS_LAD_READ_LINKS,
    IDS_LAD_READ_GLYPHS = 61615,
    IDS_LAD_READ_SHIFT = 61664, IDS_LAD_READ_AS, IDS_LAD_READ_MD, IDS_LAD_READ_AR, IDS_LAD_READ_PI, IDS_LAD_READ_MX,
    IDS_LAD_WRITE_SHIFT = 61672, IDS_LAD_WRITE_AS, IDS_LAD_WRITE_MD, IDS_LAD_WRITE_MX, IDS_LAD_WRITE_PI,
    IDS_LAD_WRITE_AR, IDS_LAD_REGISTERS, IDS_LAD_READ_DATA_REGISTERS, IDS_LAD_WRITE_OUTPUTS, IDS_LAD_READ_OUTPUTS,
    IDS_LAD_WRITE_MU = 61703, IDS_LAD_READ_MU = 61704,
};

// What the transfer knows of the relay and the document beside the program.
struct TransferRelay {
    float Firmware = 3.1f;      // refined by "SRV" on relays above 3.0
    CString FirmwareText = "3.1"; // the status digits: 1.6 and below have four analog channels
    int ModelCode = 0;          // the document's: bit 0x04 PWM, bit 0x20 data link and MU
    int StationId = 1;          // the document's station number ("IW")
    int Password = 0xFFFF;      // the program password ("PA")
    // Read back by the reader besides the program.
    int ListChoice = 0, XwRaw = 0, ErCount = 0; // "XR" also goes into the program's settings
};

class CLadderProgramTransfer {
public:
    // `dlg` and `view` may be null (no progress window).
    CLadderProgramTransfer(CModuleProtocol& protocol, CTransferProgressDlg* dlg, CWnd* view)
        : m_proto(protocol), m_dlg(dlg), m_view(view)
    {
    }

    // Sends the program; true when the relay accepted every frame up to "IW".
    // Text screens lose their NUL bytes on the way (as the relay keeps them).
    bool WriteProgram(CLadderProgram& program, const BlockUsageTables& usage, TransferRelay& relay);
    // Reads the relay's program into `program` (the caller's temporary copy);
    // true when every frame arrived. Instances the program read back does
    // not use are not requested and keep what `program` held.
    bool ReadProgram(CLadderProgram& program, TransferRelay& relay);
    // Reads every record the image holds, whatever the program uses, into
    // `image` (prepared by ResetCompareImage) for a comparison: the frames of
    // the current image whatever the relay's firmware. True when every frame
    // arrived; a failed exchange ends the reading at once.
    bool ReadRelayImage(CLadderProgram& image, const TransferRelay& relay);

    // The image of relays of firmware 2.5 and older. The writer needs the
    // 4-element layout. The reader fills `program` in the compact layout of
    // old programs (ConvertLegacyProgram makes it current); it empties the
    // grids, resets every record and blanks the text screens first, so only
    // what the relay holds is in the image.
    bool WriteProgramLegacy(CLadderProgram& program, const BlockUsageTables& usage, const TransferRelay& relay);
    bool ReadProgramLegacy(CLadderProgram& program, TransferRelay& relay);

private:
    // How a phase walks its records: sends those that travel, or reads those
    // the program uses, or reads every one.
    enum class Walk { Write, ReadUsed, ReadEvery };
    bool Send(BYTE* frame, int index);
    bool WalkRungs(const ImageCodec& codec, Walk walk, CLadderProgram& p, CTransferProgress& progress);
    bool WalkRecords(const ImageCodec& codec, Walk walk, CLadderProgram& p, const BlockUsageTables& usage,
        RecordKind kind, UINT caption, int range, float firmware, CTransferProgress& progress);
    bool WalkAnalog(const ImageCodec& codec, Walk walk, CLadderProgram& p, const TransferRelay& relay,
        CTransferProgress& progress);
    bool WalkRecordPhases(const ImageCodec& codec, Walk walk, CLadderProgram& p, const BlockUsageTables& usage,
        const TransferRelay& relay, CTransferProgress& progress);
    bool WalkGlyphs(const ImageCodec& codec, Walk walk, CLadderProgram& p, CTransferProgress& progress);
    bool SendPasswordAndStation(const TransferRelay& relay);
    bool ReadSystemSettings(CLadderProgram& p);
    bool ReadXSettings(CLadderProgram& p, TransferRelay& relay);
    CModuleProtocol& m_proto;
    CTransferProgressDlg* m_dlg;
    CWnd* m_view;
    BYTE m_reply[200] = {};
};

// Whether instance n (1-based) of a record kind is used by the program's
// coil column (text screens and registers always count as used).
bool InstanceUsed(const BlockUsageTables& usage, int kind, int n);

// Copies what a read brought from the relay out of the temporary image into
// the program: grids, records, text screens, glyphs, registers, settings and
// the row layout. Comments, comment rows and the edit state stay.
void TakeReadImage(CLadderProgram& program, const CLadderProgram& image);

} // namespace lad
