// One walk reads the program for both firmware generations: the relay's
// status, the block records, the coil records group by group, the analog
// input settings, the user's LCD characters and the system settings; then,
// once every exchange is in, the relay's values replace the view's and the
// items that pins only name and the wires are made. What differs between
// the generations is a table of its own. Whenever the read stops (no answer,
// a garbled reply, a record that cannot be an item), the diagram the Read
// command set aside comes back and nothing the relay sent is kept.
#pragma once

#include "platform/core/platform.h"

#include <utility>
#include <vector>

class CDiagramTransfer;
class CItemBase;
class CTransferProgress;

// What one step of a read came to.
enum class ReadStep { Done, NoReply, BadRecord };

// A read under way: its frame buffers, its progress window, and the reply
// bytes kept until the read is complete.
struct CReadSession {
    CReadSession(CDiagramTransfer& transfer, CTransferProgress& progress) : Transfer(transfer), Progress(progress) {}
    CDiagramTransfer& Transfer;
    CTransferProgress& Progress;
    BYTE f[256] = {};
    BYTE r[256] = {};
    // Sends frame f with exchange index `index`; the reply is in r.
    bool Send(int index);
    // Sends the block record request in f (exchange index `index`); unless
    // the reply's kind (byte `kindAt`) is '0', an empty slot, the item is
    // made from the record with `create` and its inputs with `decode`.
    ReadStep TakeBlockRecord(int index, int kindAt, int (CDiagramTransfer::*create)(const BYTE*),
                             void (CDiagramTransfer::*decode)(CItemBase*, const BYTE*));

    std::vector<std::pair<int, int>> Registers;                  // number, value
    std::vector<std::pair<int, std::vector<BYTE>>> AnalogInputs; // channel, "AR" reply
    BYTE Glyphs[40][32] = {};
    std::vector<BYTE> Sr, Srm, Xr;
};

// One coil group as the relay is asked for it: its letter, the caption and
// range of the progress bar, its count (0: the model's capacity of operand
// kind `kind`) and exchange index.
struct CoilRead {
    char letter;
    UINT caption;
    int range;
    int count;
    int kind;
    int index;
};

struct ReadGeneration {
    // The range of the progress bar while the block records come in.
    int blockRange;
    // Reads every block record.
    ReadStep (*readBlocks)(CReadSession& s);
    // What is read after the blocks and before the coils (null: nothing).
    ReadStep (*readValues)(CReadSession& s);
    // The coil groups in the order the relay is asked for them, and the
    // generation's coil record decoder.
    const CoilRead* coils;
    int coilGroups;
    int (CDiagramTransfer::*decodeCoil)(const BYTE* r, char letter);
    // What is read after the system settings (null: nothing).
    ReadStep (*readModuleSettings)(CReadSession& s);
    // The wires from the pins' source names.
    void (CDiagramTransfer::*rebuildWires)();
    // The relay's block labels have two digits: widened before the read
    // completes, so that no undo brings the short ones back.
    bool widenLabels;
};

// The whole read; nothing without a document to read into.
void ReadProgramSteps(CDiagramTransfer& transfer, const ReadGeneration& generation);
