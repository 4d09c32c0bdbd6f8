// VLMFBD, the function block diagram editor.
#include "fbd/app/vorlopcapp.h"

// The one application object; the link port (g_LinkPort) is built before it.
CVorloPCApp theAppObject;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
