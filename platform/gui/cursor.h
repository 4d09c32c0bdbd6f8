// Pointer shapes and icons: the standard ones and those of the resource library.
//
// A cursor loaded by id keeps its handle for the life of the program, so two
// loads of one id give the same handle and handles can be compared. SetCursor
// shows the shape over the window the pointer is in (or the capturing window)
// until the window changes it again.
#pragma once
#include "platform/gui/wintypes.h"

#include <string>

class QImage;
class QIcon;

HCURSOR LoadCursor(HINSTANCE hInstance, const char* lpCursorName);
// A cursor of the current resource library by id; null when the library has none.
HCURSOR LoadCursorFromLibrary(UINT nID);
HCURSOR LoadStandardCursorHandle(const char* lpszCursorName);
HICON LoadIcon(HINSTANCE hInstance, const char* lpIconName);
HICON LoadIconFromLibrary(UINT nID);
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
int ShowCursor(BOOL bShow);

namespace vlm {
// The resource id a cursor was loaded from (0 for the standard ones).
UINT CursorResourceId(HCURSOR h);
// Decodes a picture file's bytes (XPM and the other formats Qt reads).
bool DecodePicture(const std::string& data, QImage& out);
// The Qt icon of an icon handle.
QIcon IconOf(HICON h);
} // namespace vlm
