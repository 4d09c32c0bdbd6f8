#include "tests/e2e/diagramfile.h"

#include "fbd/model/blocktypes.h"
#include "fbd/model/diagrammodel.h"
#include "fbd/model/funcblocks.h"
#include "fbd/model/programfile.h"
#include "shell/modelcatalog.h"
#include "tests/harness/testenv.h"

#include <map>

namespace e2e {

namespace {

// The program's resource library, whose model list names the catalogue's models.
const char* const kResourceLibrary = "BlkRes.dll";

CProgramFileContext Context()
{
    CProgramFileContext ctx;
    ctx.EditionWord = "KAV";
    ctx.SaveHeader = "KAV Ver:3.6";
    ctx.OldHeader = "KAV Ver:0.1";
    const CString dir = testenv::BinDir().c_str();
    ctx.LoadCatalogue = [dir](int family, CModelCatalogue& out) {
        return LoadModelCatalogue(dir, kResourceLibrary, family, out);
    };
    return ctx;
}

// A block as the user knows it: its kind, then its operand (the name of an
// input or output block) or its number and mode (a timer).
std::string BlockWords(const CItemBase& b)
{
    static const std::map<int, std::string> kKinds = {
        {BT_INPUT, "Input"}, {BT_OUTPUT, "Output"}, {BT_AND, "And"}, {BT_TIMER, "Timer"}};
    const auto kind = kKinds.find(b.m_nType);
    std::string words = kind != kKinds.end() ? kind->second : "type " + std::to_string(b.m_nType);
    if (!IsFunctionOrGateType(b.m_nType))
        return words + " " + b.m_strName.GetString();
    if (const auto* t = dynamic_cast<const CTimer*>(&b)) {
        char number[64];
        std::snprintf(number, sizeof number, "%.2X mode %d base %d preset %g", unsigned(t->m_nNumber1), t->m_nMode,
                      t->m_nTimeBase1, double(t->m_fPreset1));
        return words + " " + number;
    }
    return words;
}

} // namespace

DiagramFileFacts ReadDiagramFile(const std::string& path)
{
    DiagramFileFacts facts;
    CDiagramModel diagram;
    CDiagramFileSettings settings;
    CProgramDocInfo doc;
    const CProgramFileContext ctx = Context();
    if (ctx.LoadCatalogue(MODEL_FAMILY_FIRST, doc.Catalogue) != CATALOGUE_OK) {
        facts.failure = "the model catalogue of " + testenv::BinDir() + " cannot be read";
        return facts;
    }
    const CProgramFileResult r = LoadProgramFile(path.c_str(), diagram, settings, doc, ctx);
    if (!r.Ok()) {
        facts.failure = path + " cannot be read: " + r.Reason.GetString();
        return facts;
    }
    facts.read = true;
    // A glyph is kept as 16 rows of two bytes, the left byte first, its
    // highest bit the leftmost pixel.
    constexpr int kGlyphRows = 16, kRowBytes = 2, kByteBits = 8;
    constexpr unsigned kLeftmostBit = 0x80;
    for (int g = 0; g < CDiagramFileSettings::USER_GLYPHS; ++g)
        for (int row = 0; row < kGlyphRows; ++row)
            for (int half = 0; half < kRowBytes; ++half)
                for (int bit = 0; bit < kByteBits; ++bit)
                    if (settings.UserGlyphs[g][row * kRowBytes + half] & (kLeftmostBit >> bit))
                        facts.glyphPixels.insert("glyph " + std::to_string(g) + " row " + std::to_string(row) +
                                                 " column " + std::to_string(half * kByteBits + bit));
    std::map<std::string, std::string> byName;
    for (int i = 0; i < diagram.m_BlockList.GetCount(); ++i)
        if (const CItemBase* b = diagram.m_BlockList.GetAt(i)) {
            byName[b->m_strName.GetString()] = BlockWords(*b);
            facts.blocks.insert(BlockWords(*b));
        }
    // A pin by its block and number; "?" where the file names none.
    auto end = [&](int pinId) {
        const int at = diagram.m_PinList.FindById(pinId);
        if (at < 0)
            return std::make_pair(-1, std::string("? (pin " + std::to_string(pinId) + ")"));
        const CPin& p = diagram.m_PinList.GetAt(at);
        const auto owner = byName.find(p.m_strOwner.GetString());
        const std::string block = owner != byName.end() ? owner->second : "? " + std::string(p.m_strOwner.GetString());
        return std::make_pair(p.m_nDir, block + (p.m_nDir == 1 ? " output " : " input ") + p.m_strPinNumber.GetString());
    };
    // A wire may be kept from either end: it is told from output to input.
    constexpr int kOutput = 1;
    for (int i = 0; i < diagram.m_WireList.GetCount(); ++i) {
        const CWire& w = diagram.m_WireList.GetAt(i);
        auto a = end(w.m_nSourcePin), b = end(w.m_nTargetPin);
        if (b.first == kOutput)
            std::swap(a, b);
        facts.wires.insert(a.second + " -> " + b.second);
    }
    return facts;
}

bool WriteEmptyDiagramFile(const std::string& path)
{
    CDiagramModel diagram;
    CDiagramFileSettings settings;
    CProgramDocInfo doc;
    const CProgramFileContext ctx = Context();
    if (ctx.LoadCatalogue(MODEL_FAMILY_FIRST, doc.Catalogue) != CATALOGUE_OK)
        return false;
    return SaveProgramFile(path.c_str(), diagram, settings, doc, ctx).Ok();
}

} // namespace e2e
