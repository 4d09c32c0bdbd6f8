#include "platform.h"
#include "ladlinkui.h"
#include "linkport.h"
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The link speaks through dialogs: the station search, the password
    // prompt and message boxes (the main window comes with the ladder shell).
    CLadLinkUi linkUi;
    SetLinkUi(&linkUi);
    // The link library is loaded when the program starts; say so once when it is missing.
    g_LinkPort.ReportLoadFailure();
    QMainWindow frame;
    frame.setWindowTitle("VLMLAD");
    frame.showMaximized();
    const int result = app.exec();
    SetLinkUi(nullptr);
    return result;
}
