// CFileDialog: the open and save file dialogs. Filters are written
// "Text files (*.txt)|*.txt|All files (*.*)|*.*||"; a name typed without an
// extension gets the default one; a save over an existing file asks first
// (OFN_OVERWRITEPROMPT), an open of a missing file is refused
// (OFN_FILEMUSTEXIST). The dialog passes the modal hook (kind FileDialog):
// the hook writes the chosen path into the request's fileName and answers
// IDOK, or answers IDCANCEL.
#pragma once
#include "platform/gui/wnd.h"

enum : DWORD {
    OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8,
    OFN_ALLOWMULTISELECT = 0x200, OFN_PATHMUSTEXIST = 0x800, OFN_FILEMUSTEXIST = 0x1000, OFN_CREATEPROMPT = 0x2000,
    OFN_EXPLORER = 0x80000, OFN_NOREADONLYRETURN = 0x8000, OFN_ENABLESIZING = 0x800000,
};

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    const char* lpstrFilter = nullptr;
    DWORD nFilterIndex = 1;
    char* lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    const char* lpstrDefExt = nullptr;
};

class CFileDialog : public CWnd {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    virtual INT_PTR DoModal();
    CString GetPathName() const { return m_strPath; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return FALSE; }

    OPENFILENAME m_ofn;

    // "Text|*.txt|All|*.*||" as Qt name filters ("Text (*.txt);;All (*.*)").
    static CString QtFilterOf(const char* filter);

private:
    BOOL m_bOpen;
    CString m_strDefExt;
    CString m_strFilter;
    CString m_strPath;
    CString m_strTitle;
    CString m_strInitialDir;
    CWnd* m_pParent;
    // Checks and completes a chosen path: FALSE when the dialog should ask again.
    BOOL Accept(CString& path);
};

namespace vlm {
// The folder of the file the user last opened or saved (documents note theirs,
// so do the file dialogs); file dialogs without a folder of their own open
// there, else in the home folder.
void NoteFileUsed(const char* path);
CString StartFolder();
// Tests: as if no file was opened or saved yet.
void ForgetFileFolder();
} // namespace vlm
