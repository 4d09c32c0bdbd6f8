// CRelayDialog: what the link's dialogs share. Each is a dialog first and a
// protocol object second, so it builds frames and runs its own exchanges;
// the view it works for (its link state and relay settings) is given by the
// opener, else the active view of the link user interface.
#pragma once
#include "platform/gui/dialog.h"
#include "link/linkview.h"
#include "link/modprotocol.h"

class CRelayDialog : public CDialog, public CModuleProtocol {
public:
    explicit CRelayDialog(UINT nIDTemplate, CWnd* pParent = nullptr) : CDialog(nIDTemplate, pParent) {}

    // The view the dialog works for (never null: a neutral one when nothing
    // is linked and no view is active).
    CLinkView* View() const;
    CLinkView* m_pView = nullptr;

    // An edit read as atoi reads it (empty gives 0), for change handlers that
    // must not complain about a half-typed number; and written back.
    int ReadInt(UINT id) const;
    void ShowInt(UINT id, int value);
    // A combo box of the template filled with the lines of a resource
    // string (`fallback` when the library lacks it).
    void FillCombo(UINT id, UINT linesId, const char* fallback);

    // One exchange: TRUE when the relay accepted it (the transaction routine
    // has told the user otherwise).
    BOOL RelayExchange(BYTE* request, int index, BYTE* reply)
    {
        return CModuleProtocol::Exchange(request, index, reply) == TRANSACT_OK;
    }
};

// A text of the resource library, or `fallback` when the library lacks it.
CString RelayText(UINT id, const char* fallback);

// Password texts: at most four hexadecimal digits.
bool IsHexText(const CString& text);
// Upper-cased and read as hexadecimal (empty gives 0).
int PasswordValue(const CString& text);
