/*
 * Lets the framework create the launcher's document by its class.
 */
#include "client/clientdoc.h"

IMPLEMENT_DYNCREATE(CRQ7ClientDoc, CDocument)

void CRQ7ClientDoc::Serialize(CArchive&) {}
