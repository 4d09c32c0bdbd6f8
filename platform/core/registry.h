// The registry, kept in files: one text file per hive under
// $XDG_CONFIG_HOME/VLM/ (HKEY_CURRENT_USER.ini, HKEY_LOCAL_MACHINE.ini,
// HKEY_CLASSES_ROOT.ini; the machine hive is per user in this port), reached
// through the calls the system's code makes (RegOpenKeyEx, RegSetValueEx,
// RegQueryValueEx, RegEnumValue, ...).
//
// - Key names are compared without regard to ASCII case; value names likewise;
//   value data keep their bytes exactly.
// - A hive's file is read once; it is read again when another program (or
//   anything else) has changed it since.
// - Every change rewrites the hive's file through a temporary file and a
//   rename, under a file lock, so several programs and threads may use the
//   registry at once without losing each other's values, and a crash never
//   leaves half a file. A damaged file is read as far as it makes sense; its
//   original is kept beside it as "<file>.damaged" before it is rewritten.
// - HKEY_LOCAL_MACHINE\Hardware\DeviceMap\SerialComm is not stored: it lists
//   the machine's serial devices (value name and data: the device path).
//
// Also here: the application profile of CWinApp (GetProfileString and friends
// under "Software\<registry key>\<application>\<section>") and the recent-file
// list it keeps in the section "Recent File List".
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/vlmtypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct HKEY__;
typedef HKEY__* HKEY;
typedef HKEY* PHKEY;
typedef DWORD REGSAM;
typedef LONG LSTATUS;
typedef DWORD* LPDWORD;
struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
struct FILETIME;
typedef FILETIME* PFILETIME;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(std::uintptr_t(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(std::uintptr_t(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(std::uintptr_t(0x80000002u)))

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_CANTWRITE = 1013;
inline constexpr LONG ERROR_KEY_DELETED = 1018;

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

LONG RegOpenKeyEx(HKEY key, LPCTSTR subKey, DWORD options, REGSAM access, PHKEY result);
LONG RegCreateKeyEx(HKEY key, LPCTSTR subKey, DWORD reserved, LPTSTR keyClass, DWORD options, REGSAM access,
                    LPSECURITY_ATTRIBUTES sa, PHKEY result, LPDWORD disposition);
LONG RegCreateKey(HKEY key, LPCTSTR subKey, PHKEY result);
LONG RegCloseKey(HKEY key);

// Stores `size` bytes as they are. A REG_SZ value is normally given with its
// terminator; one given without reads back with a terminator added.
LONG RegSetValueEx(HKEY key, LPCTSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
// With data null, *size receives the size the value needs. A buffer too small
// gets ERROR_MORE_DATA and the size needed in *size; nothing is copied.
LONG RegQueryValueEx(HKEY key, LPCTSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
// The default (unnamed) value of a subkey, as a text; RegSetValue creates the subkey.
LONG RegSetValue(HKEY key, LPCTSTR subKey, DWORD type, LPCTSTR data, DWORD size);
LONG RegQueryValue(HKEY key, LPCTSTR subKey, LPTSTR data, LONG* size);

// *nameSize: in, the buffer's size in bytes; out, the name's length without
// its terminator. ERROR_NO_MORE_ITEMS past the last value or key.
LONG RegEnumValue(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD reserved, LPDWORD type,
                  LPBYTE data, LPDWORD dataSize);
LONG RegEnumKeyEx(HKEY key, DWORD index, LPTSTR name, LPDWORD nameSize, LPDWORD reserved, LPTSTR keyClass,
                  LPDWORD classSize, PFILETIME lastWriteTime);
LONG RegQueryInfoKey(HKEY key, LPTSTR keyClass, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                     LPDWORD maxSubKeyLen, LPDWORD maxClassLen, LPDWORD values, LPDWORD maxValueNameLen,
                     LPDWORD maxValueLen, LPDWORD securityDescriptor, PFILETIME lastWriteTime);

LONG RegDeleteValue(HKEY key, LPCTSTR name);
// Deletes a key without subkeys (ERROR_ACCESS_DENIED while it has some).
LONG RegDeleteKey(HKEY key, LPCTSTR subKey);

namespace vlm {

// The file that holds a hive (UTF-8 path); empty for an unknown root.
std::string RegistryHiveFile(HKEY root);
// How many times this process has read and parsed a hive file. A hive is
// read once and again only after its file has changed, however many values
// are looked up meanwhile.
std::uint64_t RegistryFileReads();
// The serial devices the SerialComm key lists, in the order it lists them.
std::vector<std::string> SerialDevicePaths();

// The application profile: values under
// HKEY_CURRENT_USER\Software\<registry key>\<application>\<section>.
class Profile {
public:
    Profile() = default;
    Profile(const char* registryKey, const char* appName) { Set(registryKey, appName); }
    void Set(const char* registryKey, const char* appName);
    const CString& RegistryKey() const { return m_key; }
    const CString& AppName() const { return m_app; }
    // "Software\<registry key>\<application>" ("Software\<application>" without a key).
    CString AppKeyPath() const;

    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr) const;
    UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) const;
    BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, std::vector<BYTE>& data) const;
    // value null deletes the entry; entry null deletes the whole section.
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);
    BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);
    BOOL WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* data, UINT size);

private:
    CString m_key;
    CString m_app;
};

// The most-recently-used file list: entry 0 is the newest. Kept in a profile
// section as "File1".."FileN".
class RecentFileList {
public:
    explicit RecentFileList(int size = 8, const char* section = "Recent File List",
                            const char* entryFormat = "File%d");
    int GetSize() const { return int(m_files.size()); }
    int GetCount() const;
    const CString& operator[](int index) const;
    // Puts a path first; a path already in the list moves up; the oldest falls off.
    void Add(const char* path);
    void Remove(int index);
    void ReadList(const Profile& profile);
    void WriteList(Profile& profile) const;

private:
    std::vector<CString> m_files;
    CString m_section;
    CString m_entryFormat;
};

} // namespace vlm
