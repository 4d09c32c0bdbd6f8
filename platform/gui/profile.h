// The application's profile (settings and the recent-file list) under its
// registry key, and the per-user registration of its document type.
#pragma once
#include "platform/core/platform.h"

namespace vlm {
void SetProfileKey(const CString& registryKey, const CString& profileName);
bool ReadProfileString(const CString& section, const CString& entry, CString& value);
BOOL WriteProfileString(const CString& section, const CString& entry, const CString& value);
void RegisterDocumentType(const CString& appName, const CString& ext, const CString& typeId, const CString& typeName);
} // namespace vlm
