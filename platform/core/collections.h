// The array and list containers of the class library, over std::vector and
// std::list. Indexes out of range are refused (no write) or answered with a
// default value, never read past the end.
#pragma once
#include "platform/core/cobject.h"
#include "platform/core/cstring.h"

#include <vector>

// Access comes in two kinds: GetAt and SetAt tolerate a bad index, while ElementAt and operator[]
// throw std::out_of_range. A negative index throws too, because it becomes a huge std::size_t.
template <typename T>
class CArray : public CObject {
public:
    int GetSize() const { return int(m_v.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_v.empty(); }
    // A negative size empties the array. Added elements are value-initialised: zero for numbers,
    // null for pointers. The growth hint is ignored.
    void SetSize(int n, int /*growBy*/ = -1) { m_v.resize(n < 0 ? 0 : std::size_t(n)); }
    // Keeps the capacity for reuse; FreeExtra asks for it to be given back.
    void RemoveAll() { m_v.clear(); }
    void FreeExtra() { m_v.shrink_to_fit(); }

    // Returns a copy, so changing the result leaves the array as it was.
    T GetAt(int i) const { return InRange(i) ? m_v[std::size_t(i)] : T(); }
    void SetAt(int i, const T& v) { if (InRange(i)) m_v[std::size_t(i)] = v; }
    // Grows the array when i is past its end.
    void SetAtGrow(int i, const T& v)
    {
        if (i < 0) return;
        // With 2 elements, setting index 5 makes the size 6 and leaves 2 to 4 at their default.
        if (i >= GetSize()) SetSize(i + 1);
        m_v[std::size_t(i)] = v;
    }
    T& ElementAt(int i) { return m_v.at(std::size_t(i)); }
    const T& ElementAt(int i) const { return m_v.at(std::size_t(i)); }
    T& operator[](int i) { return m_v.at(std::size_t(i)); }
    const T& operator[](int i) const { return m_v.at(std::size_t(i)); }
    // The pointer holds only until the array next reallocates, as Add or SetSize may do.
    T* GetData() { return m_v.data(); }
    const T* GetData() const { return m_v.data(); }

    int Add(const T& v) { m_v.push_back(v); return GetSize() - 1; }
    // Returns the index of the first element appended: 3 if the array held 3 before.
    int Append(const CArray& o) { int at = GetSize(); m_v.insert(m_v.end(), o.m_v.begin(), o.m_v.end()); return at; }
    void Copy(const CArray& o) { m_v = o.m_v; }
    void InsertAt(int i, const T& v, int count = 1)
    {
        if (i < 0 || count <= 0) return;
        // Pads with defaults so that `begin() + i` is at most the end: inserting at 4 into 2
        // elements first adds indexes 2 and 3.
        if (i > GetSize()) SetSize(i);
        m_v.insert(m_v.begin() + i, std::size_t(count), v);
    }
    void RemoveAt(int i, int count = 1)
    {
        if (!InRange(i) || count <= 0) return;
        // Clips the run to the array: with 5 elements, removing 10 from index 3 takes 3 and 4.
        int end = std::min(GetSize(), i + count);
        m_v.erase(m_v.begin() + i, m_v.begin() + end);
    }

    auto begin() { return m_v.begin(); }
    auto end() { return m_v.end(); }
    auto begin() const { return m_v.begin(); }
    auto end() const { return m_v.end(); }
    std::vector<T>& vec() { return m_v; }
    const std::vector<T>& vec() const { return m_v; }

private:
    bool InRange(int i) const { return i >= 0 && i < GetSize(); }
    std::vector<T> m_v;
};

class CStringArray : public CArray<CString> {};
class CByteArray : public CArray<BYTE> {};
class CWordArray : public CArray<WORD> {};
class CDWordArray : public CArray<DWORD> {};
class CUIntArray : public CArray<UINT> {};
class CPtrArray : public CArray<void*> {};
// Holds plain pointers: removing elements or destroying the array does not delete the objects. The
// same goes for CPtrArray.
class CObArray : public CArray<CObject*> {};

// A list position: an opaque cursor, null at the end.
struct __POSITION;
// Never dereferenced as such; CList casts it to and from its own Node pointer.
typedef __POSITION* POSITION;

// A doubly linked list whose positions are node addresses, so a position stays valid through other
// insertions and removals until its own node is removed. Head and tail are both null exactly when
// the count is 0.
template <typename T>
class CList : public CObject {
    struct Node {
        T value;
        Node* prev = nullptr;
        Node* next = nullptr;
    };

public:
    CList() = default;
    // Makes new nodes, so positions taken from `o` do not belong to the copy.
    CList(const CList& o) : CObject(o) { for (Node* n = o.m_head; n; n = n->next) AddTail(n->value); }
    CList& operator=(const CList& o)
    {
        // Without this test, self-assignment would empty the list before copying from it.
        if (this != &o) {
            RemoveAll();
            for (Node* n = o.m_head; n; n = n->next) AddTail(n->value);
        }
        return *this;
    }
    ~CList() override { RemoveAll(); }

    int GetCount() const { return m_count; }
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    void RemoveAll()
    {
        while (m_head) {
            // The next pointer is read before the node that holds it is deleted.
            Node* n = m_head->next;
            delete m_head;
            m_head = n;
        }
        m_tail = nullptr;
        m_count = 0;
    }

    // This and the other head and tail accessors need a list that is not empty.
    T& GetHead() { return m_head->value; }
    const T& GetHead() const { return m_head->value; }
    T& GetTail() { return m_tail->value; }
    const T& GetTail() const { return m_tail->value; }
    POSITION AddHead(const T& v) { return Link(new Node{v}, nullptr, m_head); }
    POSITION AddTail(const T& v) { return Link(new Node{v}, m_tail, nullptr); }
    // The value is copied out first, because RemoveAt deletes the node that holds it.
    T RemoveHead() { T v = m_head->value; RemoveAt(Pos(m_head)); return v; }
    T RemoveTail() { T v = m_tail->value; RemoveAt(Pos(m_tail)); return v; }

    POSITION GetHeadPosition() const { return Pos(m_head); }
    POSITION GetTailPosition() const { return Pos(m_tail); }
    // Returns the element at `pos` and moves `pos` on, to null after the last, so callers loop
    // while `pos` is not null. A null `pos` must not be passed in.
    T& GetNext(POSITION& pos)
    {
        Node* n = N(pos);
        pos = Pos(n->next);
        return n->value;
    }
    T& GetPrev(POSITION& pos)
    {
        Node* n = N(pos);
        pos = Pos(n->prev);
        return n->value;
    }
    T& GetAt(POSITION pos) { return N(pos)->value; }
    const T& GetAt(POSITION pos) const { return N(pos)->value; }
    void SetAt(POSITION pos, const T& v) { N(pos)->value = v; }
    void RemoveAt(POSITION pos)
    {
        // The neighbours are joined to each other, or m_head or m_tail moved where there is no
        // neighbour, before the node is freed. A null position is ignored.
        Node* n = N(pos);
        if (!n) return;
        (n->prev ? n->prev->next : m_head) = n->next;
        (n->next ? n->next->prev : m_tail) = n->prev;
        delete n;
        --m_count;
    }
    POSITION InsertBefore(POSITION pos, const T& v)
    {
        // A null position means the head here, and the tail in InsertAfter.
        if (!pos) return AddHead(v);
        return Link(new Node{v}, N(pos)->prev, N(pos));
    }
    POSITION InsertAfter(POSITION pos, const T& v)
    {
        if (!pos) return AddTail(v);
        return Link(new Node{v}, N(pos), N(pos)->next);
    }
    POSITION Find(const T& v, POSITION after = nullptr) const
    {
        // Starts behind `after`, so passing the last result back finds the next equal element.
        for (Node* n = after ? N(after)->next : m_head; n; n = n->next)
            if (n->value == v) return Pos(n);
        return nullptr;
    }
    POSITION FindIndex(int index) const
    {
        // The bounds test keeps the walk from the head inside the list: index 0 is the head,
        // m_count - 1 the tail.
        if (index < 0 || index >= m_count) return nullptr;
        Node* n = m_head;
        while (index--) n = n->next;
        return Pos(n);
    }

private:
    static POSITION Pos(Node* n) { return reinterpret_cast<POSITION>(n); }
    static Node* N(POSITION p) { return reinterpret_cast<Node*>(p); }
    // Every insertion ends here. A null `prev` makes the node the new head and a null `next` the
    // new tail; in an empty list both are null, so it becomes both.
    POSITION Link(Node* n, Node* prev, Node* next)
    {
        n->prev = prev;
        n->next = next;
        (prev ? prev->next : m_head) = n;
        (next ? next->prev : m_tail) = n;
        ++m_count;
        return Pos(n);
    }
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};

class CStringList : public CList<CString> {};
class CPtrList : public CList<void*> {};
// As with CObArray, the list frees its nodes but not the objects they point to.
class CObList : public CList<CObject*> {};
