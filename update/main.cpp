#include "platform.h"
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle("VLMV3_UpDate");
    frame.show();
    return app.exec();
}
