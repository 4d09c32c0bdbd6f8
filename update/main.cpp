// VLMV3_UpDate, the firmware update tool.
#include "update/updateapp.h"

CUpdateApp theApp;

int main(int argc, char** argv)
{
    int code = AfxWinMain(argc, argv);
    // A dialog program's InitInstance ends the program: that is its normal end.
    return theApp.m_bDialogRan ? 0 : code;
}
