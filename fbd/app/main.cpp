#include "platform.h"
#include "linkport.h"
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The link library is loaded when the program starts; say so once when it is missing.
    g_LinkPort.ReportLoadFailure();
    QMainWindow frame;
    frame.setWindowTitle("VLMFBD");
    frame.showMaximized();
    return app.exec();
}
