// The desktop clipboard, for data of a program's own format: a private type
// name (a MIME type such as "application/x-vlm-fbd-diagram") and its bytes.
#pragma once
#include <string>

namespace vlm {

// Puts the bytes on the desktop clipboard as the only data it holds.
void SetClipboardBytes(const char* format, const std::string& bytes);
// The bytes of that format the desktop clipboard holds; false when none.
bool GetClipboardBytes(const char* format, std::string& bytes);
// A number that changes whenever the desktop clipboard's content changes, so
// that a caller may keep what it read until then (reading another program's
// clipboard can take a round trip to it).
unsigned ClipboardSerial();

} // namespace vlm
