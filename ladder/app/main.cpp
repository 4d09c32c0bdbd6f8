// VLMLAD, the ladder diagram editor.
#include "ladder/app/rq7ladderapp.h"

// The one application object; the link port (g_LinkPort) is built before it.
CRQ7LADDERApp theAppObject;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
