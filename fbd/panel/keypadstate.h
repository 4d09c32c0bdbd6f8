// The keypad program editor's state: the path of blocks walked, the pins of
// the block shown, the output or source being entered, the lists of blocks a
// field may choose from, whether the program changed, and the blocks the
// editor holds outside the diagram until it leaves.
#pragma once
#include "fbd/model/itembase.h"
#include "fbd/model/pin.h"

#include <deque>
#include <vector>

class CPanelKeypad {
public:
    // The blocks walked from the output to the block shown.
    const CBlockList& Path() const { return KeypadPath; }
    // Walks on from block b / back to the block walked from, which it gives
    // (null when the path is empty) / forgets the path.
    void PushPath(CItemBase* b) { KeypadPath.Add(b); }
    CItemBase* PopPath();
    void ClearPath() { KeypadPath.RemoveAll(); }

    // The pins of the block shown.
    const CPinList& Pins() const { return KeypadPins; }
    void ClearPins() { KeypadPins.RemoveAll(); }
    void AddPin(const CPin& pin) { KeypadPins.Add(pin); }
    // Puts `pin` in place of pin i.
    void SetPin(int i, const CPin& pin) { KeypadPins.GetAt(i) = pin; }
    // Gives the first pin that `match` accepts `source`, connected or not;
    // false when none does.
    template <class Match>
    bool SetPinSource(Match match, const CString& source, BOOL connected)
    {
        for (CPin& p : KeypadPins.m_List)
            if (match(p)) {
                p.m_strSource = source;
                p.m_bConnected = connected;
                return true;
            }
        return false;
    }

    // The output (OutputKind) and the source (SourceKind, 8: none) being
    // entered, with their number.
    int OutputKind() const { return KeypadOutputKind; }
    void SetOutputKind(int value) { KeypadOutputKind = value; }
    int SourceKind() const { return KeypadSourceKind; }
    void SetSourceKind(int value) { KeypadSourceKind = value; }
    int Number() const { return KeypadNumber; }
    void SetNumber(int value) { KeypadNumber = value; }
    // The group of sources a field offers: 0 a source, 1 a new AND, 2 a new
    // timer, 3 a block number.
    int SourceGroup() const { return KeypadSourceGroup; }
    void SetSourceGroup(int value) { KeypadSourceGroup = value; }
    // The source text of the input walked into.
    const CString& SourceText() const { return KeypadSourceText; }
    void SetSourceText(const CString& value) { KeypadSourceText = value; }
    // The source of the field being edited, and the pin number of the input.
    const CString& FieldSource() const { return KeypadFieldSource; }
    void SetFieldSource(const CString& value) { KeypadFieldSource = value; }
    const CString& FieldPin() const { return KeypadFieldPin; }
    void SetFieldPin(const CString& value) { KeypadFieldPin = value; }

    // 1 when the editor changed the program.
    int Changed() const { return KeypadChanged; }
    void SetChanged(int value) { KeypadChanged = value; }

    // The blocks a field may name, by number.
    const std::deque<CString>& BlockChoices() const { return BlockChoiceList; }
    void SetBlockChoices(std::deque<CString> value) { BlockChoiceList = std::move(value); }
    // Empties the choices and the timers with a second output.
    void ClearChoices();
    // Adds block `name` to the choices, after every choice whose number
    // (`number` of a name) is not above `n`.
    template <class Number>
    void InsertChoice(const CString& name, int n, Number number)
    {
        auto at = BlockChoiceList.begin();
        while (at != BlockChoiceList.end() && number(*at) <= n)
            ++at;
        BlockChoiceList.insert(at, name);
    }
    // The timers with a second output.
    const std::deque<CString>& SecondOutputs() const { return SecondOutputTimers; }
    void AddSecondOutput(const CString& name) { SecondOutputTimers.push_back(name); }
    // The block numbers a field may choose and the one chosen (-1: none).
    const std::deque<CString>& BlockNumbers() const { return BlockNumberList; }
    int NumberIndex() const { return BlockNumberIndex; }
    void SetNumberIndex(int value) { BlockNumberIndex = value; }

    // Holds block b outside the diagram until the editor leaves (once).
    void KeepLoose(CItemBase* b);
    // Hands block b back to the diagram: no longer held.
    void ReleaseLoose(const CItemBase* b);
    // Frees the blocks held.
    void FreeLoose();

private:
    CBlockList KeypadPath;
    CPinList KeypadPins;
    CString KeypadSourceText;
    int KeypadOutputKind = 0;
    int KeypadSourceKind = 8;
    int KeypadNumber = 1;
    int KeypadSourceGroup = 0;
    std::deque<CString> BlockChoiceList;
    std::deque<CString> SecondOutputTimers;
    std::deque<CString> BlockNumberList;
    int BlockNumberIndex = -1;
    int KeypadChanged = 0;
    CString KeypadFieldSource;
    CString KeypadFieldPin; // the pin number text of the input being edited
    // Blocks new or taken out of the diagram, freed when the editor leaves.
    std::vector<CItemBase*> KeypadLooseBlocks;
};
