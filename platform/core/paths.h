// The folders the system uses: the temporary directory, the program directory
// (the executable's), the per-user runtime directory for files that another
// local user must neither plant nor read (the launcher's hand-off file, the
// link choice file), and the user's configuration directory (the registry).
//
// Paths are CStrings in the program's code page with '/' between folders; a
// path built with the original backslashes goes through NormalizePath.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/vlmtypes.h"

#include <string>

#ifndef VLM_MAX_PATH_DEFINED
#define VLM_MAX_PATH_DEFINED
inline constexpr DWORD MAX_PATH = 260;
#endif

// The temporary directory with a trailing '/' ($TMPDIR, else /tmp/). Returns
// its length, or the size needed (with the terminator) when `size` is too small.
DWORD GetTempPath(DWORD size, LPTSTR buffer);
BOOL SetCurrentDirectory(LPCTSTR path);

namespace vlm {

// $TMPDIR (when it names a folder), else /tmp; always with a trailing '/'.
CString TempDir();
// The running program's full path, and its folder (no trailing '/').
CString ModuleFileName();
CString ProgramDir();
// For tests: the program directory to report instead (nullptr: the real one again).
void SetProgramDir(const char* dir);

// Backslashes between folders become '/', runs of '/' become one
// ("/tmp/" + "\\curfile.ini" is "/tmp/curfile.ini"). The bytes of double-byte
// characters are left alone.
CString NormalizePath(const char* path);
// dir + '/' + name, normalised.
CString JoinPath(const char* dir, const char* name);
// The file name part of a path: what follows its last '/' or '\\' (the
// whole path when it has neither).
CString FileNameOf(const CString& path);
// The extension of the file name of a path: what follows its last '.',
// without the dot; empty when the name has no '.'.
CString FileExtensionOf(const CString& path);

// The per-user runtime directory: $XDG_RUNTIME_DIR when it is a folder of this
// user that nobody else may enter, else the folder "vlm-<uid>" under the
// temporary directory, created 0700 when missing. The folder is opened without
// following a symbolic link and refused when it is not a directory, belongs to
// somebody else or grants any permission to group or others; then false comes
// back with the reason in *why.
bool RuntimeDir(CString& dir, std::string* why = nullptr);
// RuntimeDir + '/' + name; empty when there is no safe runtime directory.
CString RuntimeFile(const char* name);
// The check RuntimeDir applies, for a folder given by its path (UTF-8).
bool IsPrivateDir(const std::string& osPath, std::string* why = nullptr);

// Reads a small file that only this user may have put there (the launcher's
// hand-off file): opened without following a symbolic link and read only when
// it is a regular file owned by the user and at most maxBytes long. False,
// with the reason in *why, otherwise; `bytes` is then left alone.
bool ReadOwnFile(const CString& path, std::string& bytes, std::size_t maxBytes, std::string* why = nullptr);

// Writes a small file that only this user may read (the launcher's hand-off
// file): the bytes go into a new file beside `path`, created exclusively with
// mode 0600 and without following a symbolic link, which then takes the place
// of whatever `path` named (a file, or a link, which is replaced and never
// followed). False, with the reason in *why, when that cannot be done; then
// `path` is left as it was.
bool WriteOwnFile(const CString& path, const std::string& bytes, std::string* why = nullptr);

// The user's configuration folder ($XDG_CONFIG_HOME, else ~/.config), as the
// operating system names it (UTF-8).
std::string ConfigHomeOsPath();

} // namespace vlm
