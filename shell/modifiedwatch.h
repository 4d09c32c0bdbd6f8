// The one rule of both editors for the modified mark: a document is marked
// modified exactly when what its file holds changed. A watch made before a
// change notes what the document's file would hold (what its Serialize
// writes); Finish() after the change compares and marks the document
// modified when it differs. A change that leaves the file as it was (a
// dialog confirmed without a change, a value set to the value it had)
// leaves the mark as it was.
#pragma once
#include "platform/core/platform.h"

#include <optional>
#include <string>

class CDocument;

class CModifiedWatch {
public:
    // Notes the document's content now (no document: nothing to mark).
    explicit CModifiedWatch(CDocument* doc);
    // Marks the document modified when its content changed since the watch
    // was made; TRUE then. A content that could not be written counts as
    // changed.
    bool Finish();

private:
    CDocument* m_doc;
    std::optional<std::string> m_before;
};

// What the document's file would hold now; nothing when its Serialize
// could not write it.
std::optional<std::string> DocumentContent(CDocument& doc);
