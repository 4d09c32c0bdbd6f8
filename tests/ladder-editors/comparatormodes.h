// The analog comparator's modes as a user reads them: what a mode's text
// says the output is for a value of Ax, and what the relay does in each mode,
// at Ax values below, at and above the value it is compared with.
#pragma once
#include <string>

namespace comparatormodes {

// Ax values tried, in hundredths of a volt. Ay is 5.00; Ref is 5.00, except
// in mode 1 where it is the half width 0.50 of the band around Ay.
constexpr int kAx[] = {400, 450, 500, 550, 600};
constexpr int kAxCount = int(sizeof kAx / sizeof kAx[0]);
constexpr int kAy = 500;
constexpr int RefOf(int mode) { return mode == 1 ? 50 : 500; }

// What the relay does in each mode: the output for each Ax value above.
// Mode 1 on while Ay - Ref <= Ax <= Ay + Ref, 2 Ax <= Ay, 3 Ax >= Ay,
// 4 Ax <= Ref, 5 Ax >= Ref, 6 Ax = Ref, 7 Ax differs from Ref.
struct RelayOutputs {
    int mode;
    const char* out;
};
constexpr RelayOutputs kRelay[] = {
    {1, "01110"}, {2, "11100"}, {3, "00111"}, {4, "11100"}, {5, "00111"}, {6, "00100"}, {7, "11011"},
};

// The output a mode's text describes for Ax, 0 or 1; -1 when the text states
// no comparison of Ax with Ay or Ref that a reader could apply.
inline int SaidOutput(const std::string& text, int ax, int ay, int ref)
{
    auto has = [&](const char* s) { return text.find(s) != std::string::npos; };
    if (has("within"))
        return has("Ay - Ref") && has("Ay + Ref") ? int(ay - ref <= ax && ax <= ay + ref) : -1;
    std::string t = text;
    while (!t.empty() && (t.back() == ' ' || t.back() == '.'))
        t.pop_back();
    auto endsWith = [&](const char* s) {
        const std::string e(s);
        return t.size() >= e.size() && t.compare(t.size() - e.size(), e.size(), e) == 0;
    };
    const int other = endsWith(" Ref") ? ref : endsWith(" Ay") ? ay : -1;
    if (other < 0 || !has("Ax"))
        return -1;
    if (has("<="))
        return int(ax <= other);
    if (has(">="))
        return int(ax >= other);
    if (has(" differs from "))
        return int(ax != other);
    if (has(" = "))
        return int(ax == other);
    return -1;
}

// The outputs a text describes for the Ax values above, as '0'/'1' (or '?').
inline std::string SaidOutputs(const std::string& text, int mode)
{
    std::string out;
    for (int ax : kAx) {
        const int o = SaidOutput(text, ax, kAy, RefOf(mode));
        out += o < 0 ? '?' : char('0' + o);
    }
    return out;
}

} // namespace comparatormodes
