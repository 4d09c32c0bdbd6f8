// The diagram editor's application object: start-up (resource library,
// registry key, frames, LCD font, the launcher's hand-off file) and the
// application commands (About, New, Open, Close All Files, Language).
#pragma once
#include "fbd/app/fbdlinkui.h"
#include "shell/handoff.h"
#include "fbd/dialogs/msgdlg.h"
#include "fbd/model/programdata.h"

#include <memory>
#include <string>

class CVorloPCView;
namespace fbd {
class CMainFrame;
}
class CFbdLinkUi;

// Program-wide values set up at start-up.
extern CMultiDocTemplate* g_pDocTemplate;
extern int g_bSkipModelSelect;         // the next new document takes the catalogue's first model
extern BYTE g_ClipboardGlyphs[60 * 32]; // the clipboard's copy of the user LCD characters
extern CDialog* g_pAboutDlg;           // the modeless About box (template 100)


class CVorloPCApp : public CWinApp {
public:
    CVorloPCApp();
    ~CVorloPCApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    void OnAppAbout();
    void OnFileNew();        // command 32773: a new diagram with model selection
    void OnFileOpen();       // ID_FILE_OPEN
    void OnCloseAllFiles();  // command 32774
    void OnLanguage(UINT nID);
    void OnUpdateLanguage(CCmdUI* pCmdUI);

    // Start-up step: reads, obeys and deletes the hand-off file.
    void ProcessHandOffFile();
    // Opens a program file by path, or brings its window to the top when a
    // document of exactly that path is open. Pane 0 shows the file name.
    CDocument* OpenDiagram(const CString& path);
    fbd::CMainFrame* MainFrame() const;

    CMessageDlg MessageDlg;
    CConfirmDlg ConfirmDlg;
    CChoiceDlg ChoiceDlg;
    HINSTANCE ResLibHandle = nullptr;
    // The link's user interface while the main window exists.
    std::unique_ptr<CFbdLinkUi> LinkUiObject;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The file the launcher handed over was not opened: the exit status says so.
    bool m_handOffFileNotOpened = false;
};

// The one application object of the program (null before one exists).
CVorloPCApp* FbdApp();
