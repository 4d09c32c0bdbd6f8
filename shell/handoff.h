// The launcher's hand-off file: before it starts an editor, the launcher
// leaves curfile.ini in the per-user runtime folder, "0" for a new program or
// "1" and a program file's path on the next line to open that file. Each
// editor reads it once at start-up, acts on it and deletes it.
#pragma once
#include "platform/core/platform.h"

#include <string>

// What the launcher's hand-off file asks for.
struct HandOffRequest {
    enum Kind { NONE, NEW_PROGRAM, OPEN_FILE } kind = NONE;
    CString path;
};
// Reads the hand-off text: first line "0" -> new program; "1" and a non-empty
// second line without NUL bytes -> open that path; anything else -> nothing.
HandOffRequest ParseHandOff(const std::string& text);
// The hand-off file's bytes as the launcher writes them: mode 0 asks for a new
// program ("0" CR LF), any other mode for opening `path` ("1" CR LF path CR LF).
std::string HandOffBytes(int mode, const char* path);
// Where the launcher leaves it: curfile.ini in the per-user runtime
// directory; empty when there is no safe such folder.
CString HandOffFilePath();
// The exit status with which an editor started for a hand-off tells the
// launcher that it did not open the file handed to it (the file was damaged,
// missing or of another kind; the editor has told the user why): the launcher
// then keeps the file out of its recent-file list. Any other status says
// nothing about the file.
constexpr int kHandOffFileNotOpened = 3;
// Reads and deletes the hand-off file. Only a regular file of this user is
// read; a link or anything else is ignored. The file goes in every case, so a
// stale request never repeats. NONE when there is no (readable) request.
HandOffRequest TakeHandOffRequest();
