// The desktop clipboard, for data of a program's own format: a private type
// name (a MIME type such as "application/x-vlm-fbd-diagram") and its bytes.
#pragma once
#include <string>

namespace vlm {

// Puts the bytes on the desktop clipboard as the only data it holds.
void SetClipboardBytes(const char* format, const std::string& bytes);
// The bytes of that format the desktop clipboard holds; false when none.
bool GetClipboardBytes(const char* format, std::string& bytes);

} // namespace vlm
