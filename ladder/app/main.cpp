// VLMLAD, the ladder diagram editor.
#include "ladder/app/rq7ladderapp.h"

// The one application object. It is made before main, and before or after
// the globals of other files (the link port among them): its construction
// reads none of them.
CRQ7LADDERApp theAppObject;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
