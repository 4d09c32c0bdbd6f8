// The firmware image the user chose. Images belong to the relay's maker and
// are opaque to the tool: it reads the file once when it is chosen, checks
// only its size and sends its bytes unchanged.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/vlmtypes.h"

#include <string>

class CFirmwareImage {
public:
    // The largest image any relay takes: 208 pages of 1024 bytes.
    static constexpr int kMaxPages = 208;
    static constexpr int kMaxSize = kMaxPages * 1024;
    // The download buffer, filled with 0xFF before the image is copied in.
    static constexpr int kBufferSize = 262144;

    // Reads `path`. FALSE, with the user's message in `error` and the image
    // chosen before kept, when the file cannot be read, is empty or is larger
    // than any relay takes.
    BOOL Load(const CString& path, CString& error);
    void Clear();

    BOOL IsLoaded() const { return !m_bytes.empty(); }
    const CString& Path() const { return m_path; }
    // The file name without its folders.
    CString FileName() const;
    int Size() const { return int(m_bytes.size()); }
    // Pages of 1024 bytes; a last partial page counts as one.
    int Pages() const { return PagesFor(Size()); }
    static int PagesFor(int size) { return size / 1024 + (size % 1024 ? 1 : 0); }

    // Copies the image to the start of `buffer` (at least kBufferSize bytes).
    void CopyTo(BYTE* buffer) const;

    // What to choose when no image is chosen: for a relay of `capacity`
    // pages, or for both relay sizes while the capacity is not known (0).
    static CString NeededText(int capacity);
    // Why this image does not fit a relay of `capacity` pages (0: no relay
    // has answered yet), naming both sizes.
    CString TooLargeText(int capacity) const;

private:
    std::string m_bytes;
    CString m_path;
};
