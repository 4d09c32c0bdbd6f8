// The diagram editor's comparator texts read as a user reads them: what a
// mode's text says the output is for a value of Ax.
#pragma once
#include <cstring>
#include <string>
#include <vector>

namespace comparetexts {

// The output a mode's text describes for Ax, read as a user reads it: a
// chain of comparisons of sums of Ax, Ay and R ("Reference value"), such as
// "(Ay-Reference value)<=Ax<=(Ay+Reference value)" or "Ax<>Reference value";
// -1 when the text holds no such chain.
inline int SaidOutput(std::string t, double ax, double ay, double ref)
{
    for (std::size_t at; (at = t.find("Reference value")) != std::string::npos;)
        t.replace(at, 15, "R");
    std::string s;
    for (char c : t)
        if (c != ' ' && c != '(' && c != ')')
            s += c;
    if (s.compare(0, 6, "Mode0:") == 0)
        s.erase(0, 6);
    s = s.substr(0, s.find(','));
    auto term = [&](const std::string& x, double& v) {
        v = 0;
        std::size_t k = 0;
        if (x.empty())
            return false;
        while (k < x.size()) {
            double sign = 1;
            if (x[k] == '-' || x[k] == '+')
                sign = x[k++] == '-' ? -1 : 1;
            if (x.compare(k, 2, "Ax") == 0)
                v += sign * ax, k += 2;
            else if (x.compare(k, 2, "Ay") == 0)
                v += sign * ay, k += 2;
            else if (x.compare(k, 1, "R") == 0)
                v += sign * ref, k += 1;
            else
                return false;
        }
        return true;
    };
    static const char* const kOps[] = {"<=", ">=", "<>", "="};
    std::vector<double> values;
    std::vector<std::string> ops;
    std::size_t from = 0;
    for (std::size_t k = 0; k <= s.size();) {
        const char* op = nullptr;
        for (const char* o : kOps)
            if (k < s.size() && s.compare(k, std::strlen(o), o) == 0) {
                op = o;
                break;
            }
        if (op || k == s.size()) {
            double v = 0;
            if (!term(s.substr(from, k - from), v))
                return -1;
            values.push_back(v);
            if (!op)
                break;
            ops.push_back(op);
            k += std::strlen(op);
            from = k;
        } else {
            ++k;
        }
    }
    if (ops.empty() || s.find("Ax") == std::string::npos)
        return -1;
    bool holds = true;
    const double e = 0.001;
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const double a = values[k], b = values[k + 1];
        if (ops[k] == "<=")
            holds = holds && a <= b + e;
        else if (ops[k] == ">=")
            holds = holds && a >= b - e;
        else if (ops[k] == "<>")
            holds = holds && (a < b - e || a > b + e);
        else
            holds = holds && a > b - e && a < b + e;
    }
    return holds ? 1 : 0;
}

} // namespace comparetexts
