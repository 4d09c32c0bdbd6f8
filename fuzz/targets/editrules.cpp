// The typing rules of the validating edits (date, mask, hexadecimal, text),
// which take what a user types or pastes: an edit of the kinds the
// dialogs place, over a windowless edit, driven by a script of typed
// characters (double-byte ones too), keys, pastes, selections, text settings,
// cuts, clears and focus losses.
#include "fuzz/fuzztarget.h"

#include "controls/editmodel.h"
#include "controls/maskedits.h"
#include "platform/core/winconst.h"

#include <functional>
#include <memory>

namespace fuzz_editrules {

using namespace vlmfuzz;

std::unique_ptr<CFilterEdit> MultiMask(const char* mask)
{
    auto e = std::make_unique<CMultiMaskEdit>();
    e->SetMask(mask);
    return e;
}

const std::function<std::unique_ptr<CFilterEdit>()> kEdits[] = {
    [] { return MultiMask("##/##/####"); },
    [] { return MultiMask("##.##"); },
    [] { return MultiMask("###.#"); },
    [] { return MultiMask("#,###"); },
    [] { return MultiMask("##-##"); },
    [] { return MultiMask("##.#-"); },
    [] { return MultiMask("######"); },
    [] { return MultiMask("abc"); },
    [] { return std::make_unique<CDateEdit>(); },
    [] { return std::make_unique<CMaskEdit>("##:##"); },
    [] { return std::make_unique<CMaskEdit>(""); },
    [] { return std::make_unique<CHexMaskEdit>("####"); },
    [] { return std::make_unique<CHexMaskEdit>("##-##"); },
};
constexpr int kEditCount = int(sizeof kEdits / sizeof kEdits[0]);

const UINT kKeys[] = {VK_DELETE, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_BACK, VK_INSERT, VK_RETURN};

int Run(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    auto edit = kEdits[in.Byte() % kEditCount]();
    CEditModel model;
    edit->AttachSurface(&model);
    int steps = 0;
    while (!in.Empty() && ++steps < 256) {
        const std::uint8_t op = in.Byte();
        switch (op >> 5) {
        case 0:
        case 1:
        case 2: { // a typed character: printable ASCII, or a code of two bytes
            const std::uint8_t c = in.Byte();
            edit->DoChar(c < 0x80 ? UINT(c) : (UINT(c) << 8 | in.Byte()));
            break;
        }
        case 3:
            edit->DoKeyDown(kKeys[op % (sizeof kKeys / sizeof kKeys[0])]);
            break;
        case 4:
            model.m_clipboard = CString(in.Take(in.Byte() % 32).c_str());
            edit->DoPaste();
            break;
        case 5: {
            const int a = in.Byte() % 24;
            model.SetSel(a, a + in.Byte() % 24);
            break;
        }
        case 6:
            edit->DoSetWindowText(CString(in.Take(in.Byte() % 32).c_str()));
            break;
        default:
            if (op & 1)
                edit->DoCut();
            else if (op & 2)
                edit->DoClear();
            else
                edit->DoKillFocus();
            break;
        }
        int start = 0, end = 0;
        model.GetSel(start, end);
        const int length = model.GetText().GetLength();
        Require(0 <= start && start <= end && end <= length, "the selection lies within the text");
    }
    (void)edit->GetConformingText();
    return 0;
}

void Seeds(std::vector<std::string>& seeds)
{
    // For each edit: a date, a number, a negative fraction and a paste.
    for (int e = 0; e < kEditCount; ++e) {
        std::string s(1, char(e));
        for (char c : std::string("12/31/2026"))
            s += std::string("\x00", 1) + c;
        seeds.push_back(s);
        s.assign(1, char(e));
        for (char c : std::string("-12.5"))
            s += std::string("\x01", 1) + c;
        s += "\x60\x00"; // Delete
        s += "\x80\x05" "3,4.5";
        seeds.push_back(s);
    }
}

const Registrar reg("editrules", Run, Seeds);

} // namespace fuzz_editrules
