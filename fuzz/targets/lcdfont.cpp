// The two character files of the program directory, looked up as the diagram
// editor looks them up:
// - "font": CHS16.FON, the 16 x 16 glyphs in GB2312 order, opened as a file:
//   the front panel's built-in glyphs (LoadFontGlyphs) and the glyphs of a
//   typed text in the character table dialog (LoadGlyphs). Input: a flag
//   byte, the text (a length byte and its bytes), then the font file, which
//   may be short or damaged.
// - "b2g": b2g.dat, the Big5 to GB2312 table: ReadBig5Table from a file, then
//   Big5ToGb2312 over a text when the table was read. Input: a flag byte, the
//   text (a length byte and its bytes), then the table file's bytes; with
//   flag bit 0 the file is made whole by repeating those bytes.
#include "fuzz/fuzztarget.h"

#include "shell/hmi/chartabledlg.h"
#include "platform/core/file.h"
#include "fbd/panel/frontpanel.h"

#include <cstring>
#include <vector>

namespace fuzz_lcdfont {

using namespace vlmfuzz;

// The panel without a view: only its glyph table is used here.
class GlyphPanel : public CPanelWindow, public CPanelLink, public CPanelDocument, public CFrontPanel {
public:
    GlyphPanel() : CFrontPanel(*this, *this, *this) {}
    int PanelModelCode() const override { return 0x10; }
    BOOL PanelSimulating() const override { return FALSE; }
    BOOL PanelOnline() const override { return FALSE; }
    CItemBase* PanelFindBlock(const CString&) const override { return nullptr; }
    CAnalogChannels& PanelAnalogChannels() override { return analog; }
    CAnalogChannels analog;
};

std::string FilePart(Input& in, std::string* text)
{
    *text = in.Take(in.Byte());
    return in.Rest();
}

int RunFont(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const std::uint8_t flags = in.Byte();
    std::string text;
    const std::string bytes = FilePart(in, &text);
    const std::string path = ScratchPath("CHS16.FON");
    Require(WriteBytes(path, bytes), "the scratch font file is written");

    CFile font;
    Require(font.Open(CString(path.c_str()), CFile::modeRead | CFile::shareDenyNone), "the font file opens");
    GlyphPanel panel;
    panel.LoadFontGlyphs(&font, flags & 1);
    CCharTableDlg dlg(nullptr);
    dlg.m_nSelected = flags % CCharTableDlg::GLYPHS;
    dlg.LoadGlyphs(CString(text.c_str(), int(text.size())), &font);
    Require(dlg.m_nSelected >= 0 && dlg.m_nSelected < CCharTableDlg::GLYPHS, "the selected slot stays a slot");
    font.Close();
    return 0;
}

// The whole first rows of the generated font file, and texts of its characters.
void FontSeeds(std::vector<std::string>& seeds)
{
    const std::string font = ReadBytes(std::string(VLM_FUZZ_RES_DIR) + "/CHS16.FON");
    const std::string head = font.substr(0, std::min<std::size_t>(font.size(), 3 * 94 * 32));
    const std::string texts[] = {"\xB0\xA1\xB0\xA2 AB", "\xA1\xA1\xA3\xB1\xA3\xB2", "\xF7\xFE\xA1", ""};
    for (const std::string& t : texts) {
        std::string seed;
        seed += char(0);
        seed += char(t.size());
        seed += t;
        seed += head;
        seeds.push_back(seed);
    }
    seeds.push_back(std::string("\x01\x02\xB0\xA1", 4) + std::string(40, '\x55'));
}

int RunB2g(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const std::uint8_t flags = in.Byte();
    std::string text;
    std::string bytes = FilePart(in, &text);
    if ((flags & 1) && !bytes.empty()) {
        std::string whole;
        whole.reserve(CCharTableDlg::B2G_BYTES);
        while (whole.size() < std::size_t(CCharTableDlg::B2G_BYTES))
            whole += bytes;
        bytes = whole.substr(0, std::size_t(CCharTableDlg::B2G_BYTES) + (flags & 2 ? 7 : 0));
    }
    const std::string path = ScratchPath("b2g.dat");
    Require(WriteBytes(path, bytes), "the scratch table file is written");
    std::vector<BYTE> table(CCharTableDlg::B2G_BYTES);
    const BOOL read = ReadBig5Table(CString(path.c_str()), table.data());
    Require(!read || bytes.size() >= std::size_t(CCharTableDlg::B2G_BYTES), "a short table is refused");
    if (read) {
        const CString out = Big5ToGb2312(CString(text.c_str(), int(text.size())), table.data());
        Require(out.GetLength() <= int(text.size()) + 1, "the text keeps its length");
    }
    return 0;
}

// The generated table with Big5 texts, and a short table.
void B2gSeeds(std::vector<std::string>& seeds)
{
    const std::string table = ReadBytes(std::string(VLM_FUZZ_RES_DIR) + "/b2g.dat");
    const std::string texts[] = {"\xA4\xA4\xA4\xE5 ok", "\xA1\x40\xF9\xFE", "\xFF"};
    for (const std::string& t : texts) {
        std::string seed;
        seed += char(1);
        seed += char(t.size());
        seed += t;
        // A slice of the real table, repeated into a whole one by flag 1.
        seed += table.substr(std::min<std::size_t>(table.size(), 0xA4 * 512), 1024);
        seeds.push_back(seed);
    }
    seeds.push_back(std::string("\x00\x02\xA4\xA4", 4) + std::string(64, '\x01'));
}

const Registrar regFont("font", RunFont, FontSeeds);
const Registrar regBigFive("b2g", RunB2g, B2gSeeds);

} // namespace fuzz_lcdfont
