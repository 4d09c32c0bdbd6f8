/*
 * Writes the document into memory when the watch is built and again in Finish(), then compares the
 * two byte strings; the watch keeps only a pointer, so the document must outlive it.
 */
#include "shell/modifiedwatch.h"

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/memfile.h"
#include "platform/gui/doc.h"

std::optional<std::string> DocumentContent(CDocument& doc)
{
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        // Closing flushes the archive's buffer into the file, so Bytes() has the whole content.
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
    return file.Bytes();
}

CModifiedWatch::CModifiedWatch(CDocument* doc) : m_doc(doc)
{
    if (m_doc)
        m_before = DocumentContent(*m_doc);
}

bool CModifiedWatch::Finish()
{
    if (!m_doc)
        return false;
    const std::optional<std::string> now = DocumentContent(*m_doc);
    const bool changed = !m_before || !now || *now != *m_before;
    if (changed)
        m_doc->SetModifiedFlag(TRUE);
    return changed;
}
