// Copying the panel's pictures.
#include "shell/panel/panelpictures.h"

#include "platform/gui/dc.h"

void CopyPanelPicture(CDC* dc, CDC* src, CBitmap* bmp, int x, int y)
{
    if (!bmp || !bmp->GetSafeHandle())
        return;
    BITMAP info{};
    bmp->GetBitmap(&info);
    // A bitmap must be selected into a memory DC to be copied from. The old one goes back
    // afterwards, because CopyResourcePicture destroys its bitmap on return and a selected bitmap
    // cannot be deleted.
    CBitmap* old = src->SelectObject(bmp);
    dc->BitBlt(x, y, info.bmWidth, info.bmHeight, src, 0, 0, SRCCOPY);
    src->SelectObject(old);
}

BOOL CopyResourcePicture(CDC* dc, CDC* src, UINT id, int x, int y)
{
    CBitmap bmp;
    if (!bmp.LoadBitmap(id))
        return FALSE;
    CopyPanelPicture(dc, src, &bmp, x, y);
    return TRUE;
}

CRect ResourcePictureRect(UINT id, int x, int y)
{
    // Loaded only to learn its size; nothing is drawn.
    CBitmap bmp;
    if (!bmp.LoadBitmap(id))
        return CRect();
    BITMAP info{};
    bmp.GetBitmap(&info);
    return CRect(x, y, x + info.bmWidth, y + info.bmHeight);
}
