// The per-user registration of a program's document type with the desktop:
// the counterpart of the shell keys a program writes for its file type.
#pragma once
#include "platform/core/platform.h"

namespace vlm {

// Gives the desktop a MIME type for the document's extension and a desktop
// entry that opens such files with this program, in the user's data folder
// (~/.local/share/mime/packages/vlm-<type id>.xml and
// ~/.local/share/applications/vlm-<program>.desktop), then brings the user's
// type and application databases up to date with update-mime-database and
// update-desktop-database where they are installed. Only a program of an
// installation registers, and only what the installation's own entries do
// not already give the desktop; files that already hold the same are left
// alone. The folders this makes, and the application database when it is
// new, are noted in the settings folder's "desktop-files.txt" (lines
// "folder <path>" and "cache <path>"), so that uninstall.sh can leave the
// user's databases as they were before.
void RegisterDocumentType(const CString& appName, const CString& ext, const CString& typeId, const CString& typeName);

} // namespace vlm
