// The operand comment store of the ladder editor: comments by operand kind
// (NoteKind) and operand number, kept apart from the ladder cells and carried
// by the program file as one block.
#pragma once
#include "platform/core/platform.h"

#include <vector>

class CArchive;

// Operand kinds of the comment store (codes 15 to 19 are not used).
enum NoteKind {
    NOTE_I = 1, NOTE_X = 2, NOTE_Z = 3, NOTE_Q = 4, NOTE_Y = 5, NOTE_M = 6, NOTE_N = 7, NOTE_T = 8,
    NOTE_C = 9, NOTE_R = 10, NOTE_G = 11, NOTE_H = 12, NOTE_P = 13, NOTE_L = 14,
    NOTE_AS = 20, NOTE_MD = 21, NOTE_PI = 22, NOTE_MX = 23, NOTE_AR = 24, NOTE_S = 25, NOTE_DR = 26, NOTE_MU = 27,
};

// The kind of an operand from its first two characters (upper case only). An
// operand without a kind gives back `second`, which callers pass as the
// operand's second character: never a kind code, so it finds no table.
int NoteKindFromLetters(char first, char second);
// The letters of a kind (1 to 14 and 20 to 26); empty for any other code.
CString NoteKindName(int kind);

struct NoteEntry {
    int number = 0; // operand number less one
    CString text;
};

// The comments of one operand kind, in ascending order of number, at most one
// per number, none empty.
class CNoteTable {
public:
    explicit CNoteTable(int kind) : m_nKind(kind) {}
    virtual ~CNoteTable() = default;

    // Stores a comment (1) or, for an empty text, removes it (0).
    int SetNote(int number, const CString& text);
    void RemoveNote(int number);
    CString GetNote(int number) const;

    void Write(CArchive& ar) const;
    // Reads one table record. The kind is taken as stored; the entries go
    // through SetNote, so the table ends sorted with one entry per number.
    void Read(CArchive& ar);

    int m_nKind;
    std::vector<NoteEntry> m_Entries;
};

class CElemNote : public CObject {
    DECLARE_DYNCREATE(CElemNote)
public:
    CElemNote() = default;
    ~CElemNote() override;
    // A copy holds copies of every table, in the same order.
    CElemNote(const CElemNote& other);
    CElemNote& operator=(const CElemNote& other);

    // The comment of an operand text (I0A, Q01, MD1F); empty when the text
    // names no kind with a table or its last two characters are not wholly
    // a hexadecimal number.
    CString GetNote(const char* operandText) const;
    // The first table of a kind in store order, or null.
    CNoteTable* FindTable(int kind) const;
    // Appends a new empty table of a kind (callers ask FindTable first).
    CNoteTable* AddTable(int kind);
    // The table of a kind, created when the store has none.
    CNoteTable* TableOf(int kind);
    void RemoveAll();

    // The program file's block: the table count, then each table's record.
    void Write(CArchive& ar) const;
    // Appends the tables of a block to what the store holds.
    void Read(CArchive& ar);

    std::vector<CNoteTable*> m_Tables; // owned, in the order they were added
};
