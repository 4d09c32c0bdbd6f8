// What every element page of the coil and function-block editor shares: the
// number list with hex-digit typing, the working and reference copies of the
// kind's parameter table, the operand number and constant fields, the comment
// button with its tool tip, and Enter and Esc handed on to the editor. Also
// the comment dialog, which the contact editor uses as well.
#pragma once
#include "ladder/editors/editorres.h"
#include "controls/numbertyping.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialog.h"
#include "platform/gui/platform_gui.h"
#include "platform/gui/tooltip.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

class CLadderPageHost;
class COperandCombo;

// The comment of one element: an edit of at most 12 characters.
class CCommentDlg : public CDialog {
public:
    explicit CCommentDlg(CWnd* pParent = nullptr);
    CString m_strComment;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The hex-digit typing into a closed or open number list, shared by the
// pages and the contact editor. `lastKey` keeps the first digit's key
// between the two presses. TRUE when the key was taken (the selection may
// or may not have changed).
BOOL TypeHexIntoList(CComboBox* list, int key, int limit, int& lastKey);

class CElementPage : public CDialog {
public:
    CElementPage(UINT idTemplate, int kind);

    // Shows record index + 1 (the page's own fields come from FillFields).
    void LoadRecord(int index);
    // The editor hands the page the view's table of its kind (both copies).
    void SetTable(const BYTE* table, int bytes);
    const std::vector<BYTE>& WorkingCopy() const { return m_Work; }
    // The record of the number shown in the working copy (null without a table).
    BYTE* CurrentRecord();
    int RecordBytes() const;

    int Kind() const { return m_nKind; }
    UINT TemplateId() const { return m_nTemplate; }
    // The highest number of the number list, the limit of hex typing.
    virtual int NumberLimit() const;
    // The coil mode (bit coil pages) or the timer pair selection.
    virtual void SetMode(int mode) { m_nMode = mode; }
    int Mode() const { return m_nMode; }

    CString m_strComment;
    int m_nNumberIndex = 0;
    // The number of the element shown (1-based), by which the view keeps
    // the elements' live values.
    int LiveNumber() const { return m_nNumberIndex + 1; }
    int m_nLastKey = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override;
    void OnNumberChange();
    void OnComment();
    // Fills list 1013 with "%.2X" of 1 .. NumberLimit() (pages whose
    // template holds no entries).
    void FillNumberList();
    // Shows the numbers the page takes beside list 1013: "(01-0F)" up to
    // NumberLimit(), "(01)" when there is one.
    void ShowNumberRange();
    // The page's own fields from the working copy, and their locking while
    // the view runs.
    virtual void FillFields() {}
    virtual void LockFields(BOOL /*locked*/) {}
    bool IsLive() const;
    // The view's program is of the small model variant (shorter lists).
    bool SmallModel() const;
    // The check of a number edit's text, with the caret after the typing;
    // it may rewrite the text.
    using NumberCheck = NumberTextCheck;
    // The EN_CHANGE handling of a two-digit number edit, by the number typing
    // routine of both editors (CNumberTyping): the edit's text is
    // checked; a refused text gives way to `previous` (the caret back where
    // the typing began), an accepted one is shown as the check left it and
    // kept in `previous`. The caret stays beside the character typed, so a
    // second digit goes after a first one; past the second character it
    // returns to the start, where the next digit types over the field.
    // FALSE when refused, without the edit, or while a record is shown.
    BOOL TypeNumber(UINT editId, CString& previous, const NumberCheck& check);
    // TypeNumber with the text checked against [low, high] (high 0:
    // unchecked). Returns the accepted number (empty, "0" and "00" stand for
    // 1), or -1 when refused or while a record is shown.
    int OnOperandNumberChange(UINT editId, CString& previous, int low, int high);
    // The value fields: a kind list (entries in register-prefix order, entry
    // 0 a constant; list 1229 has no constant entry) beside a two-digit
    // number edit. Checks the edit's text against the range of the list's
    // entry; may rewrite the text.
    BOOL ValidateOperandNumber(CString& text, UINT listId, UINT editId);
    // TypeNumber of such a number edit, checked by ValidateOperandNumber.
    BOOL AcceptOperandEntryText(UINT listId, UINT editId, CString& previous);
    // The same, returning the number the accepted text stands for (empty,
    // "0" and "00" stand for 1), or -1 when refused, without the edit, or
    // while a record is shown.
    int AcceptOperandEntryNumber(UINT listId, UINT editId, CString& previous);
    // EN_CHANGE of such a number edit: the accepted number goes into
    // `numberByte` of the working copy; a refused text gives way to `previous`.
    void OnOperandEntryNumberChange(UINT listId, UINT editId, CString& previous, BYTE* numberByte);
    // EN_CHANGE of a constant edit (a CIntegerEdit), by the number typing
    // routine: the edit keeps what is typed while it can still make a number
    // of [low, high] (up to five digits and a sign), or refuses the key and
    // keeps its text. TRUE with the number typed (0 for a text without
    // digits) when the edit kept a typed text; a change the page makes
    // itself (m_bShowing) becomes the text typing starts from.
    BOOL TypeConstant(UINT editId, long low, long high, long& value);
    // The same typing with the page's own check of the text (a field of
    // fixed decimals); TRUE with the accepted text in `typed`.
    BOOL TypeCheckedText(UINT editId, const NumberCheck& check, CString& typed);
    // EN_CHANGE of a constant edit of -32768 .. 32767: the number typed is
    // written into the three bytes `value` (encoding 2).
    void OnConstantChange(UINT editId, BYTE* value);
    // The kind lists and constant edits of the page's operand values, set by
    // the page's constructor: the base attaches them by id in every data
    // exchange and numbers the kind lists as fields 1, 2, ... in the order
    // given. A kind list tells its selection (WM_USER + 49 + field) and its
    // picker's choice (WM_USER + 36 + field) with messages of its field,
    // which reach OnKindField and OnPickerField.
    void SetValueControls(std::initializer_list<std::pair<UINT, COperandCombo*>> kindLists,
                          std::initializer_list<std::pair<UINT, CWnd*>> constants);
    virtual int KindFieldCount() const { return int(m_KindLists.size()); }
    virtual void OnKindField(int /*field*/) {}
    virtual void OnPickerField(int /*field*/) {}
    // TRUE while LoadRecord puts a record into the controls: no user edit.
    bool m_bShowing = false;
    // The constant edits' texts as last shown or typed, by edit.
    std::map<UINT, CString> m_ConstantTexts;
    CComboBox* NumberList() { return static_cast<CComboBox*>(GetDlgItem(int(IDC_PAGE_NUMBER))); }

    CLadderPageHost* m_pView = nullptr;
    std::vector<std::pair<UINT, COperandCombo*>> m_KindLists;
    std::vector<std::pair<UINT, CWnd*>> m_ValueEdits;
    CToolTipCtrl m_ToolTip;
    std::vector<BYTE> m_Work;
    std::vector<BYTE> m_Ref;
    int m_nKind;
    UINT m_nTemplate;
    int m_nMode = 0;

    DECLARE_MESSAGE_MAP()
};

// The operand number fields: "0" passes, "00" is refused, one character is
// checked with a leading "0", a third character typed into a full field
// replaces the one after the caret; two characters must be hexadecimal and
// lie in [low, high] (high 0: unchecked). `text` may be rewritten; `caret`
// is the caret position after the typing.
BOOL ValidateNumberText(CString& text, int caret, int low, int high);
// The number range of an entry of a kind list: V, A 01-08; T, C, AS, MD
// 01-1F (01-0F with `smallLimits`); AT, AQ 01-04; DR 01-F0; PI, MX, AR
// 01-0F; a constant or any other entry unchecked (high 0).
void OperandEntryRange(int entry, bool smallLimits, int& low, int& high);
// The number text rules with an entry's range; a DR number F1-FF becomes F0.
BOOL ValidateOperandEntryText(CString& text, int caret, int entry, bool smallLimits);

// The number a validated text stands for in a record: empty, "0" and "00"
// stand for 1.
int OperandNumberOfText(const CString& text);
