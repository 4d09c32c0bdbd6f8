// CString: the text type of the whole system.
//
// A CString holds bytes in the program's code page, GB18030 (ASCII-compatible,
// with GB2312 -- the relay LCD's character set -- as a subset), so program files,
// relay frames and resource texts keep exactly the bytes their formats store.
// Conversion to Unicode happens only where text meets the desktop (widgets,
// file names): ToUtf8 / FromUtf8.
//
// Positions and lengths are in bytes. Case changes touch ASCII letters only, so
// double-byte characters are never altered.
#pragma once

#include "platform/core/vlmtypes.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class CString;

namespace vlm {

// One argument of a printf-style text, classified so the format can be checked
// against what was actually passed.
struct FormatArg {
    enum Kind { Int, UInt, Double, Str, Ptr } kind;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    const char* s = nullptr;
    const void* p = nullptr;
};

template <typename T>
FormatArg MakeFormatArg(const T& v)
{
    using D = std::decay_t<T>;
    FormatArg a{FormatArg::Int};
    if constexpr (std::is_same_v<D, CString>) {
        a.kind = FormatArg::Str;
        a.s = static_cast<const char*>(v);
    } else if constexpr (std::is_same_v<D, std::string>) {
        a.kind = FormatArg::Str;
        a.s = v.c_str();
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        a.kind = FormatArg::Str;
        a.s = v;
    } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
        a.kind = FormatArg::Ptr;
        a.p = nullptr;
    } else if constexpr (std::is_pointer_v<D>) {
        a.kind = FormatArg::Ptr;
        a.p = static_cast<const void*>(v);
    } else if constexpr (std::is_enum_v<D>) {
        a.kind = FormatArg::Int;
        a.i = static_cast<long long>(v);
    } else if constexpr (std::is_floating_point_v<D>) {
        a.kind = FormatArg::Double;
        a.d = static_cast<double>(v);
    } else if constexpr (std::is_integral_v<D> && std::is_signed_v<D>) {
        a.kind = FormatArg::Int;
        a.i = static_cast<long long>(v);
    } else if constexpr (std::is_integral_v<D>) {
        a.kind = FormatArg::UInt;
        a.u = static_cast<unsigned long long>(v);
    } else {
        static_assert(sizeof(D) == 0, "unsupported argument type for a printf-style text");
    }
    return a;
}

// Formats `fmt` with `args`. When a placeholder does not fit its argument (wrong
// kind, too few or too many arguments, an unsupported conversion), the text is
// returned as it stands and *ok (when given) is false: a damaged resource text is
// shown, never crashes.
std::string FormatChecked(const char* fmt, const FormatArg* args, std::size_t count, bool* ok = nullptr);

// GB18030 <-> UTF-8. Bytes that do not convert become '?' (to GB18030) or
// U+FFFD (to UTF-8); the conversion never fails as a whole.
std::string GbToUtf8(std::string_view gb);
std::string Utf8ToGb(std::string_view utf8);

// The resource text for `id` from the loaded resource library, if any.
bool LoadResourceString(UINT id, std::string& out);

} // namespace vlm

class CString {
public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    CString(const char* s, int n) : m_s(s ? std::string(s, n < 0 ? 0 : std::size_t(n)) : std::string()) {}
    CString(const unsigned char* s) : CString(reinterpret_cast<const char*>(s)) {}
    explicit CString(char ch, int repeat = 1) : m_s(repeat > 0 ? std::size_t(repeat) : 0, ch) {}
    CString(const std::string& s) : m_s(s) {}
    CString(std::string&& s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}

    // Size and element access
    int GetLength() const { return int(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    char GetAt(int i) const;
    void SetAt(int i, char ch);
    char operator[](int i) const { return GetAt(i); }
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string& str() { return m_s; }

    // Substrings; positions and counts out of range are clamped as the class library does.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;

    // Searching; -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    // Changing; each returns what the class library's counterpart returns.
    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);
    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    void TrimLeft();
    void TrimLeft(char ch);
    void TrimLeft(const char* set);
    void TrimRight();
    void TrimRight(char ch);
    void TrimRight(const char* set);
    void Trim() { TrimRight(); TrimLeft(); }
    void Trim(char ch) { TrimRight(ch); TrimLeft(ch); }
    void Trim(const char* set) { TrimRight(set); TrimLeft(set); }

    // Comparing: <0, 0, >0.
    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;
    int Collate(const char* s) const { return Compare(s); }
    int CollateNoCase(const char* s) const { return CompareNoCase(s); }

    // printf-style formatting, checked against the arguments (see FormatChecked).
    template <typename... Args>
    void Format(const char* fmt, const Args&... args)
    {
        const vlm::FormatArg list[sizeof...(Args) + 1] = {vlm::MakeFormatArg(args)..., vlm::FormatArg{}};
        m_s = vlm::FormatChecked(fmt, list, sizeof...(Args));
    }
    template <typename... Args>
    void Format(UINT formatId, const Args&... args)
    {
        CString fmt;
        fmt.LoadString(formatId);
        Format(fmt.GetString(), args...);
    }
    template <typename... Args>
    void AppendFormat(const char* fmt, const Args&... args)
    {
        CString tail;
        tail.Format(fmt, args...);
        m_s += tail.m_s;
    }

    // Loads the resource text `id` from the loaded resource library; FALSE (and
    // the string left empty) when the library has no such text.
    BOOL LoadString(UINT id);

    // Direct buffer access: GetBuffer gives at least minLength writable bytes;
    // ReleaseBuffer(-1) ends the text at its first NUL.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Unicode bridges.
    std::string ToUtf8() const { return vlm::GbToUtf8(m_s); }
    static CString FromUtf8(std::string_view utf8) { return CString(vlm::Utf8ToGb(utf8)); }

    CString& operator=(const char* s) { m_s = s ? s : ""; return *this; }
    CString& operator=(char ch) { m_s.assign(1, ch); return *this; }
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const char* s) { if (s) m_s += s; return *this; }
    CString& operator+=(char ch) { m_s += ch; return *this; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_s); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
    friend CString operator+(char a, const CString& b) { return CString(std::string(1, a) + b.m_s); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
    friend bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CString& a, const CString& b) { return a.m_s != b.m_s; }
    friend bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
    friend bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
    friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
    friend bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
    friend bool operator>(const CString& a, const CString& b) { return a.m_s > b.m_s; }
    friend bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
    friend bool operator<=(const CString& a, const CString& b) { return a.m_s <= b.m_s; }
    friend bool operator>=(const CString& a, const CString& b) { return a.m_s >= b.m_s; }

private:
    std::string m_s;
};

struct CStringHash {
    std::size_t operator()(const CString& s) const { return std::hash<std::string>()(s.str()); }
};
