// The diagram clipboard on the desktop clipboard. Copy offers the copied
// group under a private type, so that another instance of the editor can
// paste it; a group offered by another instance replaces the editor's own
// clipboard before a paste. The record: blocks (type, name, label, place,
// pin count and the fields of the type's file slots), pins, labels, wires,
// user glyphs and the two index lists. A record that cannot be read whole is
// ignored.
#include "fbd/view/viewclipboard.h"

#include "fbd/model/blocktypes.h"
#include "platform/gui/clipboard.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/programfile.h"
#include "fbd/view/vorlopcview.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>

namespace {

// Turns the clipboard into a flat byte record and back, and uses a stamp to tell whose group the
// desktop clipboard holds. PublishClipboard gives each copy a new stamp and writes it near the
// front of the record, where OfferedNow can compare it with HeldStamp without decoding the rest.
// AcceptOfferedClipboard decodes a foreign record into a separate clipboard and replaces the
// editor's own only if all of it was read. WriteRecord and ReadRecord must handle the same fields
// in the same order, as most fields carry no tag.
constexpr const char* kFormat = "application/x-vlm-fbd-diagram";
constexpr const char kMagic[] = "VLMFBD-CLIPBOARD-1";
// Limits for counts and text lengths read from a record, so that a damaged number cannot start a
// huge loop or allocation.
constexpr int32_t kMaxItems = 200000;
constexpr int32_t kMaxText = 1 << 20;

// The stamp of the group the editor's clipboard holds: this instance's id and
// the number of its copy, or the stamp of a group taken from the desktop.
std::string& HeldStamp()
{
    static std::string stamp;
    return stamp;
}

std::string NewStamp()
{
    // Drawn once per run of the program, so the counter alone tells this instance's copies apart
    // while the random part separates instances.
    static const uint64_t instance = [] {
        std::random_device rd;
        return (uint64_t(rd()) << 32) ^ uint64_t(rd());
    }();
    static uint64_t copies = 0;
    return std::to_string(instance) + "-" + std::to_string(++copies);
}

struct Writer {
    std::string out;
    void Int(int32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void Float(float v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void Text(const CString& s)
    {
        // The length goes first and no terminating zero is written: "AB" takes 4 + 2 = 6 bytes.
        Int(s.GetLength());
        out.append(s.GetString(), std::size_t(s.GetLength()));
    }
};

// Reads in sequence with a lasting failure flag: once a read fails, ok stays false and later
// numbers come back as 0. Callers can therefore read several fields and test ok once before they
// keep the result.
struct Reader {
    const std::string& in;
    std::size_t pos = 0;
    bool ok = true;
    explicit Reader(const std::string& s) : in(s) {}
    bool Take(void* to, std::size_t n)
    {
        // pos never passes the end of the input, so the subtraction cannot wrap around.
        if (!ok || in.size() - pos < n) return ok = false;
        std::memcpy(to, in.data() + pos, n);
        pos += n;
        return true;
    }
    int32_t Int()
    {
        int32_t v = 0;
        Take(&v, sizeof v);
        return v;
    }
    float Float()
    {
        float v = 0;
        Take(&v, sizeof v);
        return v;
    }
    int32_t Count()
    {
        const int32_t n = Int();
        if (n < 0 || n > kMaxItems) ok = false;
        // A failed count gives 0, so the loop that depends on it does not run.
        return ok ? n : 0;
    }
    CString Text()
    {
        const int32_t n = Int();
        if (n < 0 || n > kMaxText || in.size() - pos < std::size_t(n)) {
            ok = false;
            return CString();
        }
        // The string is built up to the first zero byte, if there is one, but the position still
        // moves by the full stored length, so the next field is read from the right place.
        CString s(std::string(in.data() + pos, std::size_t(n)).c_str());
        pos += std::size_t(n);
        return s;
    }
};

void WriteRecord(Writer& w, const std::string& stamp)
{
    const CDiagramClipboard& c = g_clipboard;
    // sizeof takes in the terminating zero, so the magic text fills 19 bytes. ReadRecord and
    // OfferedNow count it the same way.
    w.out.append(kMagic, sizeof kMagic);
    w.Text(CString(stamp.c_str()));
    w.out.append(reinterpret_cast<const char*>(c.Glyphs), sizeof c.Glyphs);
    w.Int(c.HasData);
    w.Int(c.BlockCount);
    w.Int(c.LabelCount);
    w.Int(c.WireCount);
    w.Int(c.Blocks.GetCount());
    for (CItemBase* b : c.Blocks.m_List) {
        w.Int(b->m_nType);
        w.Text(b->m_strName);
        w.Text(b->m_strLabel);
        w.Text(b->m_strValue);
        w.Int(b->m_nX);
        w.Int(b->m_nY);
        w.Int(b->m_nPinCount);
        int count = 0;
        const BlockSlot* slots = BlockSlotTable(b->m_nType, &count);
        w.Int(count);
        for (int i = 0; i < count; ++i) {
            // Each value is preceded by its slot number, by which the reader looks up the kind in
            // its own table.
            const int slot = slots[i].Slot;
            w.Int(slot);
            switch (slots[i].Kind) {
            case SLOT_INT: w.Int(*SlotInt(b, slot)); break;
            case SLOT_FLOAT: w.Float(*SlotFloat(b, slot)); break;
            case SLOT_TEXT: w.Text(*SlotText(b, slot)); break;
            }
        }
    }
    w.Int(c.Pins.GetCount());
    for (const CPin& p : c.Pins.m_List) {
        w.Int(p.m_nId);
        w.Int(p.m_nX);
        w.Int(p.m_nY);
        w.Int(p.m_nDir);
        w.Text(p.m_strOwner);
        w.Text(p.m_strPinNumber);
        w.Int(p.m_nSourcePin);
        w.Int(p.m_bParameter);
    }
    w.Int(c.Labels.GetCount());
    for (const CTextLabel& l : c.Labels.m_List) {
        w.Int(l.m_nX);
        w.Int(l.m_nY);
        w.Text(l.m_strText);
        w.Int(l.m_nCharHeight);
        // The drawn size travels with the label because OffsetClipboard needs the box before the
        // label has been painted in the receiving instance.
        const CRect box = l.Box();
        w.Int(box.Width());
        w.Int(box.Height());
    }
    w.Int(c.Wires.GetCount());
    for (const CWire& x : c.Wires.m_List) {
        w.Text(x.m_strSource);
        w.Text(x.m_strTarget);
        w.Int(x.m_nSourcePin);
        w.Int(x.m_nTargetPin);
        w.Int(int32_t(x.m_Bends.size()));
        for (const POINT& pt : x.m_Bends) {
            w.Int(pt.x);
            w.Int(pt.y);
        }
    }
    w.Int(int32_t(c.SplitPairs.size()));
    for (int i : c.SplitPairs) w.Int(i);
    w.Int(int32_t(c.KeptWires.size()));
    for (int i : c.KeptWires) w.Int(i);
}

// Reads a record into `c` (a fresh clipboard); false when it is not whole.
bool ReadRecord(const std::string& bytes, CDiagramClipboard& c, std::string& stamp)
{
    Reader r(bytes);
    char magic[sizeof kMagic] = {};
    if (!r.Take(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        return false;
    stamp = r.Text().GetString();
    r.Take(c.Glyphs, sizeof c.Glyphs);
    c.HasData = r.Int() ? 1 : 0;
    c.BlockCount = r.Int();
    c.LabelCount = r.Int();
    c.WireCount = r.Int();
    const int32_t blocks = r.Count();
    for (int32_t i = 0; i < blocks && r.ok; ++i) {
        const int type = r.Int();
        // The pointer owns the block until it is read whole, so an early return frees it. Blocks
        // already added belong to `c`, whose destructor deletes them.
        std::unique_ptr<CItemBase> b(r.ok && IsBlockType(type) ? NewBlockObject(type) : nullptr);
        if (!b) return false;
        b->m_nType = type;
        b->m_strName = r.Text();
        b->m_strLabel = r.Text();
        b->m_strValue = r.Text();
        b->m_nX = r.Int();
        b->m_nY = r.Int();
        b->m_nPinCount = r.Int();
        const int32_t slots = r.Count();
        for (int32_t k = 0; k < slots && r.ok; ++k) {
            const int slot = r.Int();
            const BlockSlot* s = r.ok ? FindBlockSlot(type, slot) : nullptr;
            // A slot this type does not have ends the reading, since without its kind the length
            // of the value is unknown.
            if (!s) return false;
            switch (s->Kind) {
            case SLOT_INT: *SlotInt(b.get(), slot) = r.Int(); break;
            case SLOT_FLOAT: *SlotFloat(b.get(), slot) = r.Float(); break;
            case SLOT_TEXT: *SlotText(b.get(), slot) = r.Text(); break;
            }
        }
        if (r.ok) c.Blocks.Add(b.release());
    }
    const int32_t pins = r.Count();
    for (int32_t i = 0; i < pins && r.ok; ++i) {
        CPin p;
        p.m_nId = r.Int();
        p.m_nX = r.Int();
        p.m_nY = r.Int();
        p.m_nDir = r.Int() ? 1 : 0;
        p.m_strOwner = r.Text();
        p.m_strPinNumber = r.Text();
        p.m_nSourcePin = r.Int();
        p.m_bParameter = r.Int() ? 1 : 0;
        if (r.ok) c.Pins.Add(p);
    }
    const int32_t labels = r.Count();
    for (int32_t i = 0; i < labels && r.ok; ++i) {
        CTextLabel l;
        l.m_nX = r.Int();
        l.m_nY = r.Int();
        l.m_strText = r.Text();
        l.m_nCharHeight = r.Int();
        const int wd = r.Int(), ht = r.Int();
        l.m_rcDrawn = CRect(0, 0, wd, ht); // drawn at zoom 1 until it is painted
        l.m_bSelected = 1;
        if (r.ok) c.Labels.Add(l);
    }
    const int32_t wires = r.Count();
    for (int32_t i = 0; i < wires && r.ok; ++i) {
        CWire w;
        w.m_strSource = r.Text();
        w.m_strTarget = r.Text();
        w.m_nSourcePin = r.Int();
        w.m_nTargetPin = r.Int();
        const int32_t bends = r.Count();
        for (int32_t k = 0; k < bends && r.ok; ++k) {
            POINT pt;
            pt.x = r.Int();
            pt.y = r.Int();
            w.m_Bends.push_back(pt);
        }
        w.m_bSelected = 1;
        if (r.ok) c.Wires.Add(w);
    }
    auto indices = [&](std::deque<int>& list, int limit) {
        const int32_t n = r.Count();
        for (int32_t i = 0; i < n && r.ok; ++i) {
            const int v = r.Int();
            if (v < 0 || v >= limit) r.ok = false;
            else list.push_back(v);
        }
    };
    // The indices are checked against the lists just read, because the paste code uses them to
    // reach into the blocks and wires directly.
    indices(c.SplitPairs, c.Blocks.GetCount());
    indices(c.KeptWires, c.Wires.GetCount());
    // Bytes left over at the end also make the record unreadable, not just missing ones.
    return r.ok && r.pos == bytes.size();
}

} // namespace

void CVorloPCView::PublishClipboard()
{
    Writer w;
    // Set before the record is written, as the record carries it. Holding the same stamp is what
    // keeps this instance from treating its own copy as an offer.
    HeldStamp() = NewStamp();
    WriteRecord(w, HeldStamp());
    vlm::SetClipboardBytes(kFormat, w.out);
}

BOOL CVorloPCView::ClipboardOffered()
{
    // The answer holds until the desktop clipboard or the group held changes;
    // the menus ask for it at every idle moment.
    static unsigned askedAt = 0;
    static std::string askedHolding;
    static BOOL answer = FALSE;
    const unsigned serial = vlm::ClipboardSerial();
    // Both values are compared because either can change the answer: the serial when the desktop
    // clipboard changes, the stamp when this editor copies or takes in a group.
    if (serial == askedAt && askedHolding == HeldStamp())
        return answer;
    askedAt = serial;
    askedHolding = HeldStamp();
    answer = OfferedNow();
    return answer;
}

BOOL CVorloPCView::OfferedNow()
{
    std::string bytes;
    if (!vlm::GetClipboardBytes(kFormat, bytes))
        return FALSE;
    // The stamp follows the magic text; a group already held is no offer.
    const std::size_t at = sizeof kMagic + sizeof(int32_t);
    if (bytes.size() < at || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return FALSE;
    int32_t n = 0;
    std::memcpy(&n, bytes.data() + sizeof kMagic, sizeof n);
    // The stamp starts at byte 19 + 4 = 23. Its stored length is checked against the bytes that
    // remain before the comparison uses it.
    if (n < 0 || bytes.size() - at < std::size_t(n))
        return FALSE;
    return bytes.compare(at, std::size_t(n), HeldStamp()) != 0;
}

void CVorloPCView::AcceptOfferedClipboard()
{
    if (!OfferedNow())
        return;
    std::string bytes, stamp;
    vlm::GetClipboardBytes(kFormat, bytes);
    // Reading into a separate clipboard leaves the editor's own group untouched if the record
    // turns out to be unreadable.
    CDiagramClipboard fresh;
    if (!ReadRecord(bytes, fresh, stamp))
        return;
    CDiagramClipboard& c = g_clipboard;
    c.Blocks.DeleteAll();
    for (CItemBase* b : fresh.Blocks.m_List)
        c.Blocks.Add(b);
    // Ownership of the clones has passed to the editor's clipboard. The list must be emptied
    // without deleting them, or the destructor of `fresh` would delete blocks still in use.
    fresh.Blocks.RemoveAll();
    c.Pins = fresh.Pins;
    c.Labels = fresh.Labels;
    c.Wires = fresh.Wires;
    std::memcpy(c.Glyphs, fresh.Glyphs, sizeof c.Glyphs);
    c.HasData = fresh.HasData;
    c.BlockCount = fresh.BlockCount;
    c.LabelCount = fresh.LabelCount;
    c.WireCount = fresh.WireCount;
    c.SplitPairs = fresh.SplitPairs;
    c.KeptWires = fresh.KeptWires;
    // From now on the group counts as held. Otherwise the next paste would read it again at its
    // original place, and the steps of 50 made by OnEditPaste would not add up.
    HeldStamp() = stamp;
}
