/*
 * Keeps operand comments in one table per operand kind and saves and loads them through an
 * archive. A lookup by operand text turns the leading letters into a kind, finds that kind's table
 * and searches it by the number in the last two hex digits. The store owns its tables through raw
 * pointers, so copying, assignment and removal handle them explicitly. Writing and reading must
 * keep the same field order, since the block carries no field markers.
 */
#include "ladder/model/elemnote.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/hexdigit.h"

#include <algorithm>
#include <string>

IMPLEMENT_SERIAL(CElemNote, CObject, 0)

int NoteKindFromLetters(char first, char second)
{
    switch (first) {
    case 'I': return NOTE_I;
    case 'X': return NOTE_X;
    case 'Z': return NOTE_Z;
    case 'Q': return NOTE_Q;
    case 'Y': return NOTE_Y;
    case 'N': return NOTE_N;
    case 'T': return NOTE_T;
    case 'C': return NOTE_C;
    case 'R': return NOTE_R;
    case 'G': return NOTE_G;
    case 'H': return NOTE_H;
    case 'L': return NOTE_L;
    case 'S': return NOTE_S;
    case 'M':
        if (second == 'D') return NOTE_MD;
        if (second == 'X') return NOTE_MX;
        if (second == 'U') return NOTE_MU;
        // Any other second character, such as the digit in "M01", means plain M.
        return NOTE_M;
    case 'P': return second == 'I' ? NOTE_PI : NOTE_P;
    case 'A': return second == 'S' ? NOTE_AS : NOTE_AR;
    case 'D':
        if (second == 'R') return NOTE_DR;
        break;
    default:
        break;
    }
    // The cast keeps characters above 127 from turning negative; for an unknown "K01" the result
    // is 48, the code of '0'.
    return static_cast<unsigned char>(second);
}

CString NoteKindName(int kind)
{
    static const char* const kNames[] = {
        nullptr, "I", "X", "Z", "Q", "Y", "M", "N", "T", "C", "R", "G", "H", "P", "L", // 0..14
        nullptr, nullptr, nullptr, nullptr, nullptr,                             // 15..19
        "AS", "MD", "PI", "MX", "AR", "S", "DR",                                   // 20..26
    };
    // The range test must come before the indexing; the unused codes inside the range hold null
    // and also give an empty name.
    if (kind < 0 || kind >= int(std::size(kNames)) || !kNames[kind]) return CString();
    return CString(kNames[kind]);
}

// ---- CNoteTable --------------------------------------------------------------

// The entries are kept in ascending order of number: a number is found by
// halving, so a program's thousands of comments load and are looked up
// without walking the table.
template <typename Entries>
static auto FirstNotBelow(Entries& entries, int number)
{
    return std::lower_bound(entries.begin(), entries.end(), number,
                            [](const NoteEntry& e, int n) { return e.number < n; });
}

int CNoteTable::SetNote(int number, const CString& text)
{
    if (text.IsEmpty()) {
        RemoveNote(number);
        return 0;
    }
    // One search serves both outcomes: with entries 3 and 9, number 5 stops at 9 and is inserted
    // before it, which keeps the order the halving relies on.
    auto it = FirstNotBelow(m_Entries, number);
    if (it != m_Entries.end() && it->number == number)
        it->text = text;
    else
        m_Entries.insert(it, NoteEntry{number, text});
    return 1;
}

void CNoteTable::RemoveNote(int number)
{
    auto it = FirstNotBelow(m_Entries, number);
    if (it != m_Entries.end() && it->number == number)
        m_Entries.erase(it);
}

CString CNoteTable::GetNote(int number) const
{
    auto it = FirstNotBelow(m_Entries, number);
    return it != m_Entries.end() && it->number == number ? it->text : CString();
}

void CNoteTable::Write(CArchive& ar) const
{
    ar << int(m_Entries.size()) << m_nKind;
    for (const NoteEntry& e : m_Entries) {
        // The length goes ahead of the bytes because no terminator is written.
        ar << e.number << e.text.GetLength();
        ar.Write(e.text.GetString(), UINT(e.text.GetLength()));
    }
}

void CNoteTable::Read(CArchive& ar)
{
    int count = 0;
    ar >> count >> m_nKind;
    for (int i = 0; i < count; ++i) {
        int number = 0;
        int length = 0;
        ar >> number >> length;
        // A text is read whole, however long: no fixed buffer, and never more
        // than the file still holds.
        std::string bytes;
        if (length > 0) {
            // Checked before the resize, so a damaged length throws instead of allocating a huge
            // buffer. Entries already read stay in the table.
            if (ULONGLONG(length) > ar.GetRemaining())
                AfxThrowArchiveException(CArchiveException::endOfFile);
            bytes.resize(std::size_t(length));
            ar.ReadExact(bytes.data(), UINT(length));
        }
        // A stored zero byte ends the text.
        const std::size_t zero = bytes.find('\0');
        if (zero != std::string::npos) bytes.resize(zero);
        // For a repeated number the last text wins, and an empty text removes the earlier entry.
        SetNote(number, CString(std::move(bytes)));
    }
}

// ---- CElemNote -----------------------------------------------------------------

CElemNote::~CElemNote()
{
    RemoveAll();
}

CElemNote::CElemNote(const CElemNote& other) : CObject(other)
{
    for (const CNoteTable* t : other.m_Tables) m_Tables.push_back(new CNoteTable(*t));
}

CElemNote& CElemNote::operator=(const CElemNote& other)
{
    // Without this test, self-assignment would delete the very tables it is about to copy.
    if (this != &other) {
        RemoveAll();
        for (const CNoteTable* t : other.m_Tables) m_Tables.push_back(new CNoteTable(*t));
    }
    return *this;
}

CString CElemNote::GetNote(const char* operandText) const
{
    if (!operandText || !operandText[0]) return CString();
    // Reading the second character is valid even for a one-letter text, where it is the
    // terminator.
    const CNoteTable* table = FindTable(NoteKindFromLetters(operandText[0], operandText[1]));
    if (!table) return CString();
    // The last two characters, wholly hexadecimal.
    const std::size_t len = std::char_traits<char>::length(operandText);
    if (len < 2) return CString();
    const int hi = HexDigitValue(operandText[len - 2]);
    const int lo = HexDigitValue(operandText[len - 1]);
    if (hi < 0 || lo < 0) return CString();
    // Entries are stored under the operand number less one: "I0A" gives 0 * 16 + 10 - 1 = 9.
    return table->GetNote(hi * 16 + lo - 1);
}

CNoteTable* CElemNote::FindTable(int kind) const
{
    for (CNoteTable* t : m_Tables)
        if (t->m_nKind == kind) return t;
    return nullptr;
}

CNoteTable* CElemNote::AddTable(int kind)
{
    // The store owns the new table; the returned pointer is valid until RemoveAll.
    m_Tables.push_back(new CNoteTable(kind));
    return m_Tables.back();
}

CNoteTable* CElemNote::TableOf(int kind)
{
    CNoteTable* t = FindTable(kind);
    return t ? t : AddTable(kind);
}

void CElemNote::RemoveAll()
{
    for (CNoteTable* t : m_Tables) delete t;
    m_Tables.clear();
}

void CElemNote::Write(CArchive& ar) const
{
    ar << int(m_Tables.size());
    for (const CNoteTable* t : m_Tables) t->Write(ar);
}

void CElemNote::Read(CArchive& ar)
{
    int count = 0;
    ar >> count;
    // A stored kind that the store already holds becomes a second table, which FindTable passes
    // over in favour of the earlier one.
    for (int i = 0; i < count; ++i)
        AddTable(NOTE_X)->Read(ar); // the stored kind replaces the placeholder
}
