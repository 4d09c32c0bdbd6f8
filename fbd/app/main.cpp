// VLMFBD, the function block diagram editor.
#include "fbd/app/vorlopcapp.h"

// The one application object. It is made before main, and before or after
// the globals of other files (the link port among them): its construction
// reads none of them.
CVorloPCApp theAppObject;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
