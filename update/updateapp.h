// CUpdateApp: the application object of VLMV3_UpDate. It runs the main
// dialog modally; the program ends when the dialog closes.
#pragma once

#include "platform/gui/app.h"

class CUpdateApp : public CWinApp {
public:
    CUpdateApp();
    BOOL InitInstance() override;

    // The dialog ran (the program started properly).
    BOOL m_bDialogRan = FALSE;
};

// The file name under which the program's resource library is loaded.
extern const char kUpdateResourceLibrary[];
