// The launcher's document: it holds nothing. Opening a file as a launcher
// document only records its name, and with it the recent-file entry.
#pragma once
#include "client/clientres.h"

class CRQ7ClientDoc : public CDocument {
    DECLARE_DYNCREATE(CRQ7ClientDoc)
public:
    CRQ7ClientDoc() = default;
    // Reads and writes nothing.
    void Serialize(CArchive& ar) override;
};
