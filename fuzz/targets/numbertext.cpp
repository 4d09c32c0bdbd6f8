// The text rules of the number field: a format of any range, digits,
// decimals, sign and base, and a script of edits (typed text, pastes,
// deletions over any selection) applied as the field applies them. Every
// text the rules keep can still become a value of the range, a whole text's
// value lies in the range, and every value of the range is written as a text
// that reads back as that value.
#include "fuzz/fuzztarget.h"

#include "controls/numbertext.h"

#include <algorithm>

namespace fuzz_numbertext {

using namespace vlmfuzz;

NumberFormat FormatOf(Input& in)
{
    // Ranges up to five digits, either end negative when signed.
    constexpr long kSpan = 70000;
    const bool hex = (in.Byte() & 3) == 0;
    long a = long(in.Byte() << 8 | in.Byte()) % kSpan;
    long b = long(in.Byte() << 8 | in.Byte()) % kSpan;
    if (!hex && (in.Byte() & 1))
        a = -a;
    NumberFormat f = hex ? NumberFormat::Hexadecimal(std::min(a, b), std::max(a, b), in.Byte() % 5)
                         : NumberFormat::Fixed(std::min(a, b), std::max(a, b), in.Byte() % 3, in.Byte() % 6);
    f.Plus = !hex && (in.Byte() & 1);
    return f;
}

int Run(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const NumberFormat f = FormatOf(in);
    for (long v : {f.Low, f.High, (f.Low + f.High) / 2}) {
        const std::optional<long> back = NumberOfText(f, NumberTextOf(f, v));
        Require(back && *back == v, "a value's text reads back as the value");
    }
    CString text;
    int steps = 0;
    while (!in.Empty() && ++steps < 64) {
        const int start = in.Byte() % (text.GetLength() + 1);
        const int end = start + in.Byte() % (text.GetLength() - start + 1);
        const CString typed(in.Take(in.Byte() % 4).c_str());
        if (const std::optional<NumberEdit> e = EditNumberText(f, text, start, end, typed)) {
            Require(CanBecomeNumber(f, e->Text), "a kept text can still become a value");
            Require(e->Caret >= 0 && e->Caret <= e->Text.GetLength(), "the caret lies within the text");
            text = e->Text;
        }
        if (const std::optional<long> v = NumberOfText(f, text))
            Require(*v >= f.Low && *v <= f.High, "a whole text's value lies in the range");
    }
    return 0;
}

void Seeds(std::vector<std::string>& seeds)
{
    // A signed range with two decimals typed digit by digit, and a
    // hexadecimal one with a paste over the whole text.
    seeds.push_back(std::string("\x01\x80\x00\x01\x00\x01\x02\x02\x00", 9) + std::string("\x00\x00\x01-\x01\x00\x01"
                                                                                         "1",
                                                                                         8));
    seeds.push_back(std::string("\x00\x00\x01\x00\xFF\x02", 6) + std::string("\x00\x00\x02"
                                                                             "1F",
                                                                             5));
}

const Registrar reg("numbertext", Run, Seeds);

} // namespace fuzz_numbertext
