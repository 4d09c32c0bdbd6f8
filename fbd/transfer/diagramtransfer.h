// CDiagramTransfer: the program transfer between a diagram and the linked
// relay, both firmware generations: the program image and its writer, the
// reader and its record decoders. It works on the diagram model, the link
// state and the frame protocol it is given; what it needs of its owner (the
// progress window and messages; the document's station number, LCD
// characters and the diagram set aside by the Read command; the relay
// commands around a write) are the three services below, which the diagram
// view provides.
#pragma once

#include "platform/core/platform.h"

class CDiagramModel;
class CItemBase;
class CLinkView;
class CModuleProtocol;
class CTransferProgressDlg;
class CWnd;

// What the transfer asks of its owner, in three services.
// The window it shows itself in: the progress window, messages, repaint and
// where the items of a read start.
class CTransferWindow {
public:
    virtual ~CTransferWindow() = default;
    // The transfer progress window (null without one) and the window below
    // whose middle it shows.
    virtual CTransferProgressDlg* TransferProgressDialog() const = 0;
    virtual CWnd* TransferWindow() = 0;
    virtual void HideTransferProgress() = 0;
    // Repaints the owner's window (erase: the background too).
    virtual void TransferRedraw(BOOL erase) = 0;
    // Shows resource text `id` in the owner's message dialog.
    virtual void TransferShowMessage(UINT id) = 0;
    // Where every item of a read starts.
    virtual CPoint TransferReadOrigin() const = 0;
};

// The document the program comes from and goes into.
class CTransferDocument {
public:
    virtual ~CTransferDocument() = default;
    // The station number the frames go to (the document's).
    virtual int TransferStationNumber() const = 0;
    // FALSE without a document to read into (the read does nothing).
    virtual BOOL TransferHasDocument() const = 0;
    // User LCD character n (32 bytes), 0 <= n < CDiagramTransfer::USER_GLYPHS;
    // null outside.
    virtual BYTE* TransferUserGlyph(int n) = 0;
    // Operand use, counters and the high-speed-counter count from the blocks.
    virtual void RefreshDerivedCounts() = 0;
    // The diagram the Read command set aside: dropped once the read is
    // complete, put back when it stops.
    virtual void DropDiagramAside() = 0;
    virtual void RestoreDiagramAside() = 0;
    // What every complete read ends with: counts, alignment, undo state, the
    // modified flag, the unavailable-element notice, the live display.
    virtual void CompleteProgramRead() = 0;
};

// The relay commands and the model check around a write.
class CTransferRelay {
public:
    virtual ~CTransferRelay() = default;
    // TRUE when the relay's model (its status code) can hold the document's.
    virtual BOOL TransferModelFits(UINT modelCode) = 0;
    // The relay stops before a write, runs again after it (the Stop and Run
    // commands).
    virtual void TransferStop() = 0;
    virtual void TransferRun() = 0;
    // The front panel's blink pauses while the relay's program is cleared
    // and its settings written (hold), and goes on after.
    virtual void TransferHoldPanelBlink(BOOL hold) = 0;
};

class CDiagramTransfer {
public:
    CDiagramTransfer(CDiagramModel& model, CLinkView& link, CModuleProtocol& protocol, CTransferWindow& window,
                     CTransferDocument& document, CTransferRelay& relay)
        : Model(model), Link(link), Protocol(protocol), Window(window), Document(document), Relay(relay)
    {
    }
    virtual ~CDiagramTransfer() = default;
    CDiagramTransfer(const CDiagramTransfer&) = delete;
    CDiagramTransfer& operator=(const CDiagramTransfer&) = delete;

    // The user LCD characters held in memory, and those a program file keeps
    // (and the newer firmware's write sends with a full bar after them).
    enum { USER_GLYPHS = 60, FILE_GLYPHS = 40 };

    // ==== The Write command's side of the relay (writeprepare.cpp): the
    // relay's settings and status read, the model compared, the relay
    // stopped, switched to diagram editing and unlocked, its program cleared
    // and its settings written; then the writer timer is armed. Nothing
    // happens past a refusal, a failed exchange or a question the user
    // declined.
    void StartWrite();

    // ==== Writing the program (firmware above 2.5): programwriter.cpp,
    // programimage.cpp.
    // Writes the whole diagram into the relay; one call per Write command,
    // from the first tick of the writer timer.
    void WriteProgram();
    // The program image's records, each built whole into a 256-byte frame
    // buffer. BuildBlockRecord and BuildCoilRecord return the record's
    // exchange index, -1 for a block without a record.
    int BuildBlockRecord(CItemBase* block, BYTE* f);
    int BuildCoilRecord(CItemBase* block, BYTE* f);
    void BuildAnalogOutputRecord(CItemBase* block, BYTE* f);
    // Registers first..first+3; extra: the sign convention of the frame
    // that follows the analog outputs on firmware above 3.09.
    void BuildRegisterFrame(BYTE* f, int first, bool extra);
    void BuildGlyphFrame(BYTE* f, int glyph);
    void FillSourceSlots(CItemBase* block, CString name, char* frame, int index);
    static void PutHighLowSlot(char* frame, CString text, int position);
    static void EncodeUserGlyph(const unsigned char glyph[32], char out[64]);
    // What drives input pin `pin` of the block, in the notation of the
    // relay's LCD (" " when the pin is not wired).
    CString PinValueSourceText(CItemBase* block, int pin) const;

    // ==== The older relay firmware (2.5 and below): its program image
    // (legacyimage.cpp), writer (legacywriter.cpp), record decoder
    // (legacydecoder.cpp) and reader (legacyreader.cpp).
    // The short notation of what feeds value input `pin` of the block
    // (" " when nothing the image can name does).
    CString GetPinSourceForImage(CItemBase* block, int pin) const;
    // Writes the source slots of the block's wired input pins into the
    // record being built, by the record's exchange index.
    void FillSourceSlotsLegacy(CItemBase* block, CString label, char* frame, int index);
    // One record of the older image built whole into a frame buffer; the
    // record's exchange index, -1 for an item without a record.
    int BuildBlockRecordLegacy(CItemBase* block, BYTE* f);
    int BuildCoilRecordLegacy(CItemBase* block, BYTE* f);
    // One 16-character row of a text display reduced to the 12 bytes of the
    // older image.
    static void ReduceHmiRow(const char* row, char* out);
    // Writes the whole diagram (firmware 2.5 and older) after the labels
    // were shortened; 0 after a failed exchange.
    int WriteProgramLegacy();
    // "B" and three digits become "B" and the last two, everywhere the
    // diagram names a block; "B" and two digits become "B0" and the two.
    void ShortenBlockLabels();
    static CString ShortenBlockLabel(const CString& label);
    static CString WidenBlockLabel(const CString& label);
    // Reads the whole program (firmware 2.5 and older); block labels come
    // back with two digits, widened before the read completes.
    void ReadProgramLegacy();
    int CreateBlockFromRecordLegacy(const BYTE* r);
    int DecodeCoilRecordLegacy(const BYTE* r, char letter);
    void DecodeBlockRecordLegacy(CItemBase* item, const BYTE* r);
    void RebuildReadWiresLegacy();

    // ==== Reading the program out of the relay (firmware above 2.5):
    // programreader.cpp, blockdecoder.cpp, readersupport.cpp.
    // Reads the whole program; one call per Read command, from the first
    // tick of the reader timer.
    void ReadProgram();
    // The program directory ("DRB999" reply): 65 hex digits from byte 7,
    // slot 4i + 1 in bit 0 of digit i; used[n] for block slots 1 to 260.
    static void DecodeBlockDirectory(const BYTE* reply, bool used[261]);
    // Results of the record decoders.
    enum { READ_CREATED = 1, READ_SKIPPED = 0, READ_DATA_ERROR = -1, READ_BAD_RECORD = -2 };
    // A block record ("DRB" reply): the item with its parameters, appended
    // with its pins and left in m_pCurrentItem.
    int CreateBlockFromRecord(const BYTE* r);
    // The sources of the item's input pins from its record.
    void DecodeBlockRecord(CItemBase* item, const BYTE* r);
    // An analog output record ("PR" reply) of channel 1..4; a coil record
    // ("OR" reply) of the group `letter`.
    int DecodeAnalogOutputRecord(const BYTE* r, int channel);
    int DecodeCoilRecord(const BYTE* r, char letter);
    static void DecodeUserGlyph(const char* hex, BYTE* out);
    static void RememberCoilName(CString name);
    void CreateReferencedSources();
    void CreateReferencedCoils();
    // The wires from the pins' source names.
    void RebuildReadWires();
    // What every read starts from: nothing referenced or unavailable yet,
    // the reading origin where every item starts.
    void BeginProgramRead();
    // A new item of a read (type code, name, place, pins; 0 pins: the
    // factories' count), and its entry in the block list with its pins.
    CItemBase* NewReadItem(int type, const CString& name, int x, int y, int pins);
    CItemBase* AddReadItem(CItemBase* item);
    // Marks an operand of the model used (and its name); false for a number
    // the model does not have.
    bool TakeOperand(int kind, int number, const CString& name, bool storeName);
    CItemBase* m_pCurrentItem = nullptr;
    int m_bUnavailableElement = 0;
    CPoint m_ReadOrigin;
    int m_anReadAQSetting[5] = {};

    // What the transfer works on, and its owner's services.
    CDiagramModel& Model;
    CLinkView& Link;
    CModuleProtocol& Protocol;
    CTransferWindow& Window;
    CTransferDocument& Document;
    CTransferRelay& Relay;
};
