// CDialogLinkUi: the link user interface of a program with windows. The
// station search and the password prompt are the link's dialogs; messages
// are message boxes; what the monitoring worker posts goes to the program's
// main window, whose handlers (WM_USER + 10 and + 11) show it there. A
// program installs one once its main window exists (SetLinkUi) and may
// override the messages and questions with dialogs of its own. The link's
// dialogs build and exchange their frames as the program's editor does
// (SetEditor; the diagram editor's table when none is given).
#pragma once
#include "link/linkui.h"

class CWnd;
struct ProtocolEditor;

class CDialogLinkUi : public CLinkUi {
public:
    explicit CDialogLinkUi(CWnd* mainWnd = nullptr) : m_pMainWnd(mainWnd) {}

    void SetMainWnd(CWnd* mainWnd) { m_pMainWnd = mainWnd; }
    void SetEditor(const ProtocolEditor* editor) { m_pEditor = editor; }

    void ShowMessage(const CString& text) override;
    void MessageBox(const CString& text) override;
    bool Confirm(const CString& text) override;
    bool RunIdSearch(int first, int last, int* found) override;
    PasswordAnswer PromptPassword(int mode, int* accepted) override;
    // Posted to the main window; without one a message's text is freed.
    void PostMainMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CWnd* m_pMainWnd;
    const ProtocolEditor* m_pEditor = nullptr;
};
