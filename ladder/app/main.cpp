#include "platform.h"
#include "dialoglinkui.h"
#include "linkport.h"
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The link library is loaded when the program starts; say so once when it is missing.
    g_LinkPort.ReportLoadFailure();
    // The link speaks through dialogs: the station search, the password
    // prompt and message boxes (the main window comes with the ladder shell).
    CDialogLinkUi linkUi;
    SetLinkUi(&linkUi);
    QMainWindow frame;
    frame.setWindowTitle("VLMLAD");
    frame.showMaximized();
    const int rc = app.exec();
    SetLinkUi(nullptr);
    return rc;
}
