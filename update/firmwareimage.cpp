/*
 * Holds one firmware image in memory and words the messages about its size. Load fills the byte
 * string and its path together, and Clear empties both, so an empty byte string means that no
 * image is chosen. The size, page count and file name are worked out from these two fields on
 * demand. The two text builders only format a message; comparing the image with a relay's capacity
 * is left to the caller.
 */
#include "update/firmwareimage.h"

#include "platform/core/file.h"
#include "update/updatelink.h"

#include <cstring>

BOOL CFirmwareImage::Load(const CString& path, CString& error)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        error.Format("Can not open the firmware image\n%s", path.GetString());
        return FALSE;
    }
    const ULONGLONG length = file.GetLength();
    CString name = path;
    int slash = name.ReverseFind('/');
    if (slash >= 0)
        name = name.Mid(slash + 1);
    if (length == 0) {
        error.Format("%s is empty: it is no firmware image.", name.GetString());
        return FALSE;
    }
    // 208 * 1024 = 212992 bytes still pass, 212993 do not. The bound also keeps the later casts of
    // the length to UINT and int lossless.
    if (length > ULONGLONG(kMaxSize)) {
        error.Format("%s is too large: a firmware image holds at most %d bytes (%d pages of 1024 bytes).",
            name.GetString(), kMaxSize, kMaxPages);
        return FALSE;
    }
    std::string bytes(std::size_t(length), '\0');
    UINT got = 0;
    try {
        got = file.Read(bytes.data(), UINT(length));
    } catch (CException* e) {
        // A read that throws counts as zero bytes; since length is above zero here, the comparison
        // below then reports it like a short read.
        e->Delete();
        got = 0;
    }
    file.Close();
    if (got != UINT(length)) {
        error.Format("Can not read the firmware image\n%s", path.GetString());
        return FALSE;
    }
    // Members change only from here on, so every earlier return leaves the previous image and path
    // intact.
    m_bytes.swap(bytes);
    m_path = path;
    return TRUE;
}

void CFirmwareImage::Clear()
{
    m_bytes.clear();
    m_path.Empty();
}

CString CFirmwareImage::FileName() const
{
    int slash = m_path.ReverseFind('/');
    return slash < 0 ? m_path : m_path.Mid(slash + 1);
}

void CFirmwareImage::CopyTo(BYTE* buffer) const
{
    // Writes Size() bytes and leaves the rest of the buffer as the caller filled it.
    std::memcpy(buffer, m_bytes.data(), m_bytes.size());
}

CString CFirmwareImage::TooLargeText(int capacity) const
{
    using namespace updateproto;
    CString text;
    if (capacity <= 0)
        text = "No relay has answered in its update mode yet, so its size is not known: press \"UpDate\" and "
               "restart the relay's power.";
    else
        text.Format("%s is too large for this relay: it has %d pages (%d bytes), the relay takes at most "
                    "%d pages (%d bytes).",
                    FileName().GetString(), Pages(), Size(), capacity, capacity * kPageSize);
    return text;
}

CString CFirmwareImage::NeededText(int capacity)
{
    using namespace updateproto;
    CString text;
    if (capacity > 0)
        text.Format("Choose the firmware image for this relay first (Open...):\n"
                    "an image of at most %d pages (%d bytes).",
            capacity, capacity * kPageSize);
    else
        text.Format("Choose the firmware image first (Open...):\n"
                    "at most %d pages (%d bytes) for a relay of %d pages,\n"
                    "at most %d pages (%d bytes) for a relay of %d pages.",
            kLargeCapacity, kLargeCapacity * kPageSize, kLargeCapacity, kSmallCapacity,
            kSmallCapacity * kPageSize, kSmallCapacity);
    return text;
}
