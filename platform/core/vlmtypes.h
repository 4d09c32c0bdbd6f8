// Basic integer, boolean and colour types the system's code is written with.
#pragma once
#include <cstddef>
#include <cstdint>

// Gives the Windows type names fixed widths, so LONG and DWORD stay 32 bits even where long has
// 64, and packs small values into larger words and splits them again.
typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::uint32_t UINT;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef std::int32_t BOOL;
typedef std::int16_t SHORT;
typedef std::uint16_t USHORT;
typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
typedef char TCHAR;
typedef const char* LPCTSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef char* LPSTR;
typedef void* LPVOID;
typedef BYTE* LPBYTE;
typedef std::intptr_t LPARAM;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LRESULT;
typedef DWORD COLORREF;

#ifndef TRUE
// BOOL is a 32-bit integer, so a non-zero value other than 1 passes an if but doesn't equal TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef _T
#define _T(x) x
#endif

// Red sits in the lowest byte: RGB(255, 128, 0) gives 0x000080FF. Each part keeps its low 8 bits,
// so 256 becomes 0.
constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(BYTE(r)) | (COLORREF(BYTE(g)) << 8) | (COLORREF(BYTE(b)) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }

constexpr WORD MAKEWORD(int lo, int hi) { return WORD(BYTE(lo) | (WORD(BYTE(hi)) << 8)); }
// Narrowing to WORD first keeps a negative low half out of the high one: MAKELONG(-1, 2) is
// 0x0002FFFF. LOWORD then returns 65535, not -1.
constexpr DWORD MAKELONG(int lo, int hi) { return DWORD(WORD(lo)) | (DWORD(WORD(hi)) << 16); }
constexpr WORD LOWORD(DWORD v) { return WORD(v & 0xFFFF); }
constexpr WORD HIWORD(DWORD v) { return WORD((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(WORD v) { return BYTE(v & 0xFF); }
constexpr BYTE HIBYTE(WORD v) { return BYTE((v >> 8) & 0xFF); }
