// VLM Client, the launcher of the diagram and ladder editors.
#include "client/clientapp.h"

// The one application object.
CRQ7ClientApp theApp;

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
