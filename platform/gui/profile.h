// The application's profile (settings and the recent-file list) under its
// registry key.
#pragma once
#include "platform/core/platform.h"

namespace vlm {
void SetProfileKey(const CString& registryKey, const CString& profileName);
bool ReadProfileString(const CString& section, const CString& entry, CString& value);
BOOL WriteProfileString(const CString& section, const CString& entry, const CString& value);
} // namespace vlm
