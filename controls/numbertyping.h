// The one typing routine of the plain number edits of both editors: an edit
// whose text is checked after every change (its EN_CHANGE) shows and keeps
// what was typed, or refuses the key and shows the text it had before, with
// the caret back where the typing began (what the key was typed over
// selected again). A half-typed number ("0" of a month,
// "-" of a signed value) is kept as typed while digits can still make it a
// number of the field's range; nothing is put in its place.
#pragma once

#include "platform/gui/controls.h"

#include <functional>

// The check of an edit's new text, with the caret after the typing; it may
// rewrite the text (the edit then shows the rewritten one). FALSE refuses.
using NumberTextCheck = std::function<BOOL(CString& text, int caret)>;

// A number field's rule: at most `digits` decimal digits (`hex`: hexadecimal
// digits), a "-" in front only when `low` is negative, a "+" in front too
// when `plusSign`.
struct NumberFieldRule {
    int digits;
    long low, high;
    bool hex = false;
    bool plusSign = false;
};

// Whether `text` is a number of the rule's range or can still become one by
// digits typed after it (the empty text and a lone sign included).
bool CanBecomeNumber(const CString& text, const NumberFieldRule& rule);
// Whether `text` is a whole number of the rule's range.
bool IsWholeNumber(const CString& text, const NumberFieldRule& rule);
// The value of such a text (0 for a text without digits).
long NumberValue(const CString& text, const NumberFieldRule& rule);

class CNumberTyping {
public:
    // The EN_CHANGE handling of `edit`: its text is checked; a refused text
    // gives way to `kept`, the caret back where the typing began (the text
    // the typing replaced selected again); an accepted
    // one is shown as the check left it and kept in `kept`. The caret stays
    // just past the character typed, or, once it has passed `overtypeAt`
    // characters (0: never), returns to the start, where the next digit types
    // over the field. FALSE when refused, without the edit, or while the
    // routine or its owner (Busy) sets the edit's text itself.
    BOOL Type(CWnd* edit, CString& kept, const NumberTextCheck& check, int overtypeAt = 0);
    // The same with a field's rule as the check.
    BOOL Type(CWnd* edit, CString& kept, const NumberFieldRule& rule);

    // Set while the edit's text is set by the program, not typed: the
    // changes it brings are not checked.
    bool m_bBusy = false;

    // Sets an edit's text as the program's, not as typing.
    void Show(CWnd* edit, const CString& text);
};
