/*
 * Carries out CString's operations on one std::string of bytes, together with the printf-style
 * formatter and the code-page conversions behind them. FormatChecked walks a format, pairs each
 * placeholder with a classified argument and hands both to AppendOne, which lets snprintf write
 * the value; a mismatch gives back the format itself. GbToUtf8 and Utf8ToGb return plain ASCII
 * unchanged and send other text through Convert with a converter kept per thread. The
 * position-based CString methods clamp or reject bad indexes before they reach std::string. After
 * GetBuffer the length counts the whole buffer until ReleaseBuffer sets it.
 */
#include "platform/core/cstring.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <mutex>

namespace vlm {

namespace {

// Written out instead of calling isspace, which depends on the locale and is undefined for
// negative char values. None of these six values occurs inside a GB18030 multi-byte character, so
// trimming by them cannot split one.
bool IsAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Appends one converted placeholder. `spec` is the placeholder without its length
// modifier; the right modifier for the argument is added here.
bool AppendOne(std::string& out, const std::string& flagsWidthPrec, char length, char conv, const FormatArg& a,
               int width, int prec, bool starWidth, bool starPrec)
{
    std::string spec = "%" + flagsWidthPrec;
    char buf[512];
    // The '*' of a starred width or precision is still in the spec, so snprintf must receive those
    // ints before the value, width first. The four calls cover the four combinations.
    auto emit = [&](auto value, const char* mod) {
        std::string f = spec + mod + conv;
        int n;
        if (starWidth && starPrec)
            n = std::snprintf(buf, sizeof buf, f.c_str(), width, prec, value);
        else if (starWidth)
            n = std::snprintf(buf, sizeof buf, f.c_str(), width, value);
        else if (starPrec)
            n = std::snprintf(buf, sizeof buf, f.c_str(), prec, value);
        else
            n = std::snprintf(buf, sizeof buf, f.c_str(), value);
        if (n < 0)
            return false;
        // snprintf returns the length without the NUL, so a result of exactly 512 was already cut
        // short and takes the long path. A 600-byte result is written again into 601 bytes, of
        // which 600 are appended.
        if (std::size_t(n) < sizeof buf) {
            out.append(buf, std::size_t(n));
            return true;
        }
        std::string big(std::size_t(n) + 1, '\0');
        if (starWidth && starPrec)
            std::snprintf(big.data(), big.size(), f.c_str(), width, prec, value);
        else if (starWidth)
            std::snprintf(big.data(), big.size(), f.c_str(), width, value);
        else if (starPrec)
            std::snprintf(big.data(), big.size(), f.c_str(), prec, value);
        else
            std::snprintf(big.data(), big.size(), f.c_str(), value);
        out.append(big.data(), std::size_t(n));
        return true;
    };

    switch (conv) {
    case 'd':
    case 'i': {
        if (a.kind != FormatArg::Int && a.kind != FormatArg::UInt)
            return false;
        long long v = a.kind == FormatArg::Int ? a.i : static_cast<long long>(a.u);
        // The value is cut to the width the format names, then printed as long long, so one
        // modifier serves every length. For example, 300 under %hhd becomes 44, the same as a real
        // signed char would print.
        if (length == 'h')
            v = static_cast<short>(v);
        else if (length == 'H')
            v = static_cast<signed char>(v);
        else if (length == 0)
            v = static_cast<int>(v);
        return emit(v, "ll");
    }
    case 'u':
    case 'x':
    case 'X':
    case 'o': {
        if (a.kind != FormatArg::Int && a.kind != FormatArg::UInt)
            return false;
        unsigned long long v = a.kind == FormatArg::UInt ? a.u : static_cast<unsigned long long>(a.i);
        // Same narrowing as for signed values. An int -1 under %u arrives as 64 one-bits and is
        // cut to 4294967295; without the cut it would print as a 20-digit number.
        if (length == 'h')
            v = static_cast<unsigned short>(v);
        else if (length == 'H')
            v = static_cast<unsigned char>(v);
        else if (length == 0)
            v = static_cast<unsigned int>(v);
        return emit(v, "ll");
    }
    case 'c': {
        if (a.kind != FormatArg::Int && a.kind != FormatArg::UInt)
            return false;
        int v = a.kind == FormatArg::Int ? static_cast<int>(a.i) : static_cast<int>(a.u);
        return emit(v, "");
    }
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        if (a.kind != FormatArg::Double)
            return false;
        // The length modifier is dropped here: the argument is held as a double, and passing on
        // the L of %Lf would make snprintf read a long double.
        return emit(a.d, "");
    case 's':
        if (a.kind != FormatArg::Str)
            return false;
        return emit(a.s ? a.s : "(null)", "");
    case 'p':
        if (a.kind != FormatArg::Ptr && a.kind != FormatArg::Str)
            return false;
        // A char pointer is classified as Str, so it is accepted here too and its address is
        // printed rather than its text.
        return emit(a.kind == FormatArg::Ptr ? a.p : static_cast<const void*>(a.s), "");
    default:
        return false;
    }
}

} // namespace

std::string FormatChecked(const char* fmt, const FormatArg* args, std::size_t count, bool* ok)
{
    if (ok)
        *ok = true;
    // A null format counts as success and gives an empty text, even when arguments were passed.
    if (!fmt)
        return std::string();
    std::string out;
    std::size_t next = 0;
    // Whatever was already put into out is dropped: the caller gets the complete format with its
    // placeholders, never a half-filled text.
    auto fail = [&]() {
        if (ok)
            *ok = false;
        return std::string(fmt);
    };
    // Stepping byte by byte suits GB18030, because no byte of its multi-byte characters has the
    // value of '%'.
    for (const char* p = fmt; *p;) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += '%';
            ++p;
            continue;
        }
        // Collects flags, width and precision but neither the '%' nor the length modifier. With
        // "%-*.2lf" and the arguments 8 and 3.5, spec becomes "-*.2", AppendOne builds "%-*.2f",
        // and the output is "3.50" followed by four spaces.
        std::string spec;
        // The test of *p comes first because strchr also finds the terminating NUL, which would
        // carry the loop past the end of the format.
        while (*p && std::strchr("-+ #0", *p))
            spec += *p++;
        bool starWidth = false, starPrec = false;
        int width = 0, prec = 0;
        if (*p == '*') {
            // A star uses up an argument of its own, before the value it applies to. It must be of
            // kind Int, so an unsigned width is refused.
            if (next >= count || args[next].kind != FormatArg::Int)
                return fail();
            width = static_cast<int>(args[next++].i);
            starWidth = true;
            spec += *p++;
        } else {
            while (std::isdigit(static_cast<unsigned char>(*p)))
                spec += *p++;
        }
        if (*p == '.') {
            spec += *p++;
            if (*p == '*') {
                if (next >= count || args[next].kind != FormatArg::Int)
                    return fail();
                prec = static_cast<int>(args[next++].i);
                starPrec = true;
                spec += *p++;
            } else {
                while (std::isdigit(static_cast<unsigned char>(*p)))
                    spec += *p++;
            }
        }
        char length = 0; // 0, 'h', 'H' (hh), 'l' (l, ll, I64, z, j, t)
        // The double letters are tested before the single ones; otherwise "%hhd" would leave the
        // second h to be taken as the conversion. Each look-ahead stops at the first mismatch, so
        // it does not read beyond the terminating NUL.
        if (p[0] == 'h' && p[1] == 'h') {
            length = 'H';
            p += 2;
        } else if (*p == 'h') {
            length = 'h';
            ++p;
        } else if (p[0] == 'l' && p[1] == 'l') {
            length = 'l';
            p += 2;
        } else if (*p == 'l' || *p == 'z' || *p == 'j' || *p == 't' || *p == 'L') {
            length = 'l';
            ++p;
        } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
            length = 'l';
            p += 3;
        }
        char conv = *p;
        // The format ended inside a placeholder, as in "50%".
        if (!conv)
            return fail();
        ++p;
        if ((conv == 's' || conv == 'c') && length == 'l')
            return fail(); // wide texts are never passed
        if (next >= count)
            return fail();
        if (!AppendOne(out, spec, length, conv, args[next++], width, prec, starWidth, starPrec))
            return fail();
    }
    // Left-over arguments are a mismatch too, so a format without placeholders fails as soon as
    // one argument is passed.
    if (next != count)
        return fail();
    return out;
}

namespace {

// A converter between two code pages, opened on its thread's first
// conversion and kept for the next: opening one looks the pair up in the
// system's tables each time, which costs more than converting a short text.
class Converter {
public:
    // iconv_open takes the target code page first. On failure it returns the value -1, which
    // Usable tests for.
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Usable())
            iconv_close(m_cd);
    }
    // A copy would share the descriptor, and both destructors would close it.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Usable() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Converts as much as fits into buf on each pass and appends it, until no source bytes are left.
// If the converter could not be opened, the bytes are returned unconverted.
std::string Convert(std::string_view in, const Converter& converter, const char* replacement)
{
    std::string out;
    if (in.empty())
        return out;
    if (!converter.Usable())
        return std::string(in);
    iconv_t cd = converter.Handle();
    // A conversion that ended inside a sequence leaves no state behind.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buf[1024];
    while (srcLeft > 0) {
        char* dst = buf;
        std::size_t dstLeft = sizeof buf;
        std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, sizeof buf - dstLeft);
        if (r == static_cast<std::size_t>(-1)) {
            // E2BIG only means that buf is full. iconv has already moved src past what it
            // converted, so the next pass goes on from there with an empty buffer.
            if (errno == E2BIG)
                continue;
            // An invalid or incomplete sequence: replace one byte and go on.
            out += replacement;
            // iconv leaves src at the start of the bad sequence, so skipping one byte guarantees
            // progress and gives what follows a new chance. From GB18030, 'A', 0xFF, 'B' becomes
            // 'A', U+FFFD, 'B'; two bad bytes in a row give two replacements.
            ++src;
            --srcLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    // A call without input makes iconv write out anything it still holds for the end of the text.
    char* dst = buf;
    std::size_t dstLeft = sizeof buf;
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, sizeof buf - dstLeft);
    return out;
}

bool IsAscii(std::string_view s)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string GbToUtf8(std::string_view gb)
{
    // ASCII bytes are the same in both encodings, so such text, the empty one included, needs no
    // converter.
    if (IsAscii(gb))
        return std::string(gb);
    // One per thread, because an iconv descriptor carries conversion state and must not be used by
    // two threads at once.
    thread_local const Converter fromGb("UTF-8", "GB18030");
    return Convert(gb, fromGb, "\xEF\xBF\xBD");
}

std::string Utf8ToGb(std::string_view utf8)
{
    if (IsAscii(utf8))
        return std::string(utf8);
    thread_local const Converter toGb("GB18030", "UTF-8");
    return Convert(utf8, toGb, "?");
}

} // namespace vlm

// ---------------------------------------------------------------------------

char CString::GetAt(int i) const
{
    // The index equal to the length also gives NUL, so a loop that reads up to a NUL ends
    // properly.
    if (i < 0 || i >= GetLength())
        return '\0';
    return m_s[std::size_t(i)];
}

void CString::SetAt(int i, char ch)
{
    if (i >= 0 && i < GetLength())
        m_s[std::size_t(i)] = ch;
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength() - (first < 0 ? 0 : first));
}

// A negative first moves to 0 without shortening count: on "ABCDE", Mid(-2, 3) gives "ABC". A
// count reaching beyond the end is cut, so Mid(3, 9) gives "DE".
CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count < 0)
        count = 0;
    if (first >= GetLength())
        return CString();
    if (first + count > GetLength())
        count = GetLength() - first;
    return CString(m_s.substr(std::size_t(first), std::size_t(count)));
}

CString CString::Left(int count) const
{
    if (count <= 0)
        return CString();
    return CString(m_s.substr(0, std::size_t(std::min(count, GetLength()))));
}

CString CString::Right(int count) const
{
    if (count <= 0)
        return CString();
    if (count >= GetLength())
        return *this;
    return CString(m_s.substr(m_s.size() - std::size_t(count)));
}

CString CString::SpanIncluding(const char* set) const
{
    return Left(int(m_s.find_first_not_of(set ? set : "") == std::string::npos ? m_s.size()
                                                                               : m_s.find_first_not_of(set)));
}

CString CString::SpanExcluding(const char* set) const
{
    // With a null or empty set nothing is found, and the whole text is returned.
    std::size_t n = m_s.find_first_of(set ? set : "");
    return Left(int(n == std::string::npos ? m_s.size() : n));
}

int CString::Find(char ch, int start) const
{
    // A negative start is moved to 0 here, while the substring overload answers -1 for it.
    if (start < 0)
        start = 0;
    if (start >= GetLength())
        return -1;
    std::size_t n = m_s.find(ch, std::size_t(start));
    return n == std::string::npos ? -1 : int(n);
}

int CString::Find(const char* sub, int start) const
{
    // A start equal to the length is allowed, so an empty sub is found at the very end.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    std::size_t n = m_s.find(sub, std::size_t(start));
    return n == std::string::npos ? -1 : int(n);
}

int CString::ReverseFind(char ch) const
{
    std::size_t n = m_s.rfind(ch);
    return n == std::string::npos ? -1 : int(n);
}

int CString::FindOneOf(const char* set) const
{
    if (!set || !*set)
        return -1;
    std::size_t n = m_s.find_first_of(set);
    return n == std::string::npos ? -1 : int(n);
}

int CString::Replace(char oldCh, char newCh)
{
    int n = 0;
    for (char& c : m_s)
        if (c == oldCh) {
            c = newCh;
            ++n;
        }
    return n;
}

int CString::Replace(const char* oldText, const char* newText)
{
    // An empty search text would match at every position without advancing pos, and the loop would
    // never end.
    if (!oldText || !*oldText)
        return 0;
    std::string from(oldText), to(newText ? newText : "");
    int n = 0;
    std::string out;
    std::size_t pos = 0;
    // Matches are taken from left to right without overlap, and inserted text is not searched
    // again because the result grows in a separate string. Replacing "aa" by "b" in "aaa" gives
    // "ba" and returns 1.
    for (;;) {
        std::size_t hit = m_s.find(from, pos);
        if (hit == std::string::npos)
            break;
        out.append(m_s, pos, hit - pos);
        out += to;
        pos = hit + from.size();
        ++n;
    }
    if (n) {
        out.append(m_s, pos, std::string::npos);
        m_s = std::move(out);
    }
    return n;
}

int CString::Remove(char ch)
{
    std::size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return int(before - m_s.size());
}

int CString::Insert(int index, char ch)
{
    // An index outside the text inserts at the nearer end instead of failing.
    index = std::clamp(index, 0, GetLength());
    m_s.insert(m_s.begin() + index, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text)
{
    index = std::clamp(index, 0, GetLength());
    if (text)
        m_s.insert(std::size_t(index), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    // The count is cut to what follows index: on "ABCDE", Delete(3, 10) removes two bytes and
    // returns 3.
    if (count > 0 && index < GetLength())
        m_s.erase(std::size_t(index), std::size_t(std::min(count, GetLength() - index)));
    return GetLength();
}

void CString::MakeUpper()
{
    for (char& c : m_s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
}

void CString::MakeLower()
{
    for (char& c : m_s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
}

void CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
}

void CString::TrimLeft()
{
    std::size_t n = 0;
    while (n < m_s.size() && vlm::IsAsciiSpace(m_s[n]))
        ++n;
    m_s.erase(0, n);
}

void CString::TrimLeft(char ch)
{
    std::size_t n = m_s.find_first_not_of(ch);
    // npos means that the text consists of nothing but ch, so all of it goes.
    m_s.erase(0, n == std::string::npos ? m_s.size() : n);
}

void CString::TrimLeft(const char* set)
{
    // With a null or empty set the first byte already counts as not in the set, so nothing is
    // removed.
    std::size_t n = m_s.find_first_not_of(set ? set : "");
    m_s.erase(0, n == std::string::npos ? m_s.size() : n);
}

void CString::TrimRight()
{
    while (!m_s.empty() && vlm::IsAsciiSpace(m_s.back()))
        m_s.pop_back();
}

void CString::TrimRight(char ch)
{
    while (!m_s.empty() && m_s.back() == ch)
        m_s.pop_back();
}

void CString::TrimRight(const char* set)
{
    std::string_view chars(set ? set : "");
    while (!m_s.empty() && chars.find(m_s.back()) != std::string_view::npos)
        m_s.pop_back();
}

int CString::Compare(const char* s) const
{
    // strcmp stops at the first NUL, so bytes behind an embedded NUL do not count here, unlike in
    // operator== between two CStrings. A null s compares as empty text.
    int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const
{
    // Folding to lower case decides the order of characters between the two letter ranges: '_'
    // (95) sorts before 'b' (98), so "a_" comes before "aB".
    CString a(*this), b(s);
    a.MakeLower();
    b.MakeLower();
    return a.Compare(b);
}

BOOL CString::LoadString(UINT id)
{
    std::string text;
    if (!vlm::LoadResourceString(id, text)) {
        // The previous text is lost on failure as well, so the caller does not go on with a stale
        // one.
        m_s.clear();
        return FALSE;
    }
    m_s = std::move(text);
    return TRUE;
}

char* CString::GetBuffer(int minLength)
{
    // Growing fills the new bytes with NUL, which lets ReleaseBuffer find the end later. From
    // "AB", GetBuffer(10) makes the length 10; after the caller writes "hello", ReleaseBuffer()
    // sets it to 5. Any later change of the string may invalidate the pointer.
    if (minLength > GetLength())
        m_s.resize(std::size_t(minLength));
    return m_s.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_s.resize(std::size_t(length < 0 ? 0 : length));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0) {
        std::size_t n = std::strlen(m_s.c_str());
        // If the caller filled the buffer without a NUL, the terminator that std::string keeps
        // behind its last byte ends the count.
        m_s.resize(n);
    } else if (newLength <= GetLength()) {
        m_s.resize(std::size_t(newLength));
    }
}
