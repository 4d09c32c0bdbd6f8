/*
 * Asks the user for a file to open or save and remembers its folder for the next time. DoModal
 * works out a starting path, offers the request to the modal hook and shows Qt's dialog only when
 * the hook gives no answer. Accept then completes the chosen path and makes the checks the flags
 * ask for; a refusal sends DoModal round again from the refused path. An accepted path is stored
 * for the name getters and passed to NoteFileUsed, whose folder StartFolder hands to later
 * dialogs.
 */
#include "platform/gui/filedlg.h"
#include "platform/gui/dcimpl.h"
#include "platform/gui/keyboardreturn.h"
#include "platform/gui/modal.h"
#include "platform/gui/qtsettings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

IMPLEMENT_DYNAMIC(CFileDialog, CWnd)

using vlm::FromQString;
using vlm::ToQString;

CFileDialog::CFileDialog(BOOL bOpen, const char* defExt, const char* fileName, DWORD flags, const char* filter,
                         CWnd* parent)
    : m_bOpen(bOpen), m_strDefExt(defExt ? defExt : ""), m_strFilter(filter ? filter : ""),
      m_strPath(fileName ? fileName : ""), m_pParent(parent)
{
    // DoModal reads the flags, filter index, initial folder and title from m_ofn, so a caller can
    // change those between construction and DoModal.
    m_ofn.Flags = flags;
    m_ofn.lpstrDefExt = m_strDefExt.GetString();
    m_ofn.lpstrFilter = m_strFilter.GetString();
}

// "Text|*.txt;*.log|All|*.*||" becomes "Text (*.txt *.log);;All (*.*)": parts are taken in pairs,
// description first.
CString CFileDialog::QtFilterOf(const char* filter)
{
    if (!filter || !*filter)
        return CString();
    QStringList parts = ToQString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // The closing "||" leaves an empty description, which ends the list.
        if (parts[i].isEmpty())
            break;
        QString patterns = parts[i + 1].trimmed();
        if (patterns.isEmpty())
            continue; // a description without patterns filters nothing
        patterns.replace(';', ' ');
        const QString name = parts[i].trimmed();
        // Qt reads the patterns from the parentheses at the end of a filter;
        // a description that already ends with them shows them once.
        const QString listed = "(" + patterns + ")";
        // Compared without spaces or case, so "Text ( *.TXT )" counts as already naming "(*.txt)".
        const bool named = QString(name).remove(' ').endsWith(QString(listed).remove(' '), Qt::CaseInsensitive);
        out << (named ? name : name + " " + listed);
    }
    return FromQString(out.join(";;"));
}

// Changes path in place, so a refused path also comes back with its extension added.
BOOL CFileDialog::Accept(CString& path)
{
    if (path.IsEmpty())
        return FALSE;
    QFileInfo fi(ToQString(path));
    // With "vfb" or ".vfb" as default, "plan" becomes "plan.vfb". "v1.2" already has a suffix, and
    // a name ending in a dot stays as typed.
    if (!m_strDefExt.IsEmpty() && fi.suffix().isEmpty() && !fi.fileName().endsWith('.')) {
        CString ext = m_strDefExt;
        if (ext[0] == '.')
            ext = ext.Mid(1);
        path += "." + ext;
        // The checks below must look at the completed name, not the typed one.
        fi = QFileInfo(ToQString(path));
    }
    if (m_bOpen && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !fi.exists()) {
        AfxMessageBox(path + "\nFile not found.\nCheck the file name and try again.", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (!m_bOpen && (m_ofn.Flags & OFN_PATHMUSTEXIST) && !fi.absoluteDir().exists()) {
        AfxMessageBox(path + "\nThe folder does not exist.", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    if (!m_bOpen && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && fi.exists()) {
        if (AfxMessageBox(path + " already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONWARNING) != IDYES)
            return FALSE;
    }
    return TRUE;
}

namespace {

// One folder for the whole process, shared by all file dialogs and created on first use.
CString& LastFolder()
{
    static CString folder;
    return folder;
}

} // namespace

namespace vlm {

void NoteFileUsed(const char* path)
{
    if (!path || !*path)
        return;
    QFileInfo fi(ToQString(path).replace('\\', '/'));
    // A relative path or a vanished folder leaves the remembered one as it was.
    if (fi.isAbsolute() && fi.absoluteDir().exists())
        LastFolder() = FromQString(fi.absolutePath());
}

void ForgetFileFolder()
{
    LastFolder().Empty();
}

CString StartFolder()
{
    const CString& last = LastFolder();
    // The folder may have been deleted since it was noted, so it is checked again at each use.
    if (!last.IsEmpty() && QFileInfo(ToQString(last)).isDir())
        return last;
    return FromQString(QDir::homePath());
}

} // namespace vlm

INT_PTR CFileDialog::DoModal()
{
    if (m_ofn.lpstrInitialDir)
        m_strInitialDir = m_ofn.lpstrInitialDir;
    if (m_ofn.lpstrTitle)
        m_strTitle = m_ofn.lpstrTitle;
    CString qtFilter = QtFilterOf(m_strFilter);
    // A refused choice (an existing file not to be replaced, a missing file)
    // asks again, as the dialog stays open on the desktop.
    for (int round = 0; round < 8; ++round) {
        vlm::ModalRequest req;
        req.kind = vlm::ModalRequest::FileDialog;
        req.openFile = m_bOpen;
        // Unless told otherwise the dialog opens where the user last opened
        // or saved a file, else in the home folder (never the program's own):
        // a name without a folder is offered there.
        const QString folder = ToQString(m_strInitialDir.IsEmpty() ? vlm::StartFolder() : m_strInitialDir);
        QString start = ToQString(m_strPath);
        if (!start.isEmpty() && QFileInfo(start).isRelative())
            start = QDir(folder).filePath(start);
        req.fileName = FromQString(start);
        req.filter = m_strFilter;
        req.defaultExt = m_strDefExt;
        int answer = vlm::AskModalHook(req);
        CString chosen;
        // An answer of -1 means the hook leaves the question to the real dialog; any other answer
        // but IDOK cancels.
        if (answer != -1) {
            if (answer != IDOK)
                return IDCANCEL;
            chosen = req.fileName;
        } else {
            QWidget* parent = m_pParent ? m_pParent->GetWidget() : (AfxGetMainWnd() ? AfxGetMainWnd()->GetWidget() : nullptr);
            if (start.isEmpty())
                start = folder;
            // nFilterIndex counts from 1, so 2 picks the second filter; 0 is taken as the first,
            // and a number past the end preselects none.
            QStringList filters = ToQString(qtFilter).split(";;", Qt::SkipEmptyParts);
            QString selected = filters.isEmpty() ? QString()
                                                 : filters.value(int(m_ofn.nFilterIndex ? m_ofn.nFilterIndex - 1 : 0));
            QString title = ToQString(m_strTitle);
            const vlm::QtSettingsKeptPrivate keptPrivate;
            // Once the dialog closes, the window it opened over has the keyboard again.
            const vlm::KeyboardReturn keyboard;
            // Qt's own overwrite question is turned off because Accept asks it, after the
            // extension is added and the final name is known.
            QString r = m_bOpen ? QFileDialog::getOpenFileName(parent, title, start, ToQString(qtFilter), &selected)
                                : QFileDialog::getSaveFileName(parent, title, start, ToQString(qtFilter), &selected,
                                                               QFileDialog::DontConfirmOverwrite);
            if (r.isEmpty())
                return IDCANCEL;
            int fi = filters.indexOf(selected);
            if (fi >= 0)
                m_ofn.nFilterIndex = DWORD(fi + 1);
            chosen = FromQString(r);
        }
        if (Accept(chosen)) {
            m_strPath = chosen;
            vlm::NoteFileUsed(m_strPath);
            return IDOK;
        }
        // The next round starts from the refused path, so the user can correct it.
        m_strPath = chosen;
    }
    // Reached after eight refusals; without that bound, a hook repeating a refused path would loop
    // forever.
    return IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    return FromQString(QFileInfo(ToQString(m_strPath)).fileName());
}

CString CFileDialog::GetFileExt() const
{
    return FromQString(QFileInfo(ToQString(m_strPath)).suffix());
}

// Drops only the last suffix: for "b.tar.gz" the title is "b.tar" and GetFileExt gives "gz".
CString CFileDialog::GetFileTitle() const
{
    return FromQString(QFileInfo(ToQString(m_strPath)).completeBaseName());
}

CString CFileDialog::GetFolderPath() const
{
    return FromQString(QFileInfo(ToQString(m_strPath)).absolutePath());
}
