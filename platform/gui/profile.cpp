#include "platform/gui/profile.h"
#include "platform/core/registry.h"

namespace {
vlm::Profile& P()
{
    static vlm::Profile p;
    return p;
}
// A default no stored value can equal, to tell a missing entry from an empty one.
constexpr const char* kMissing = "\x01\x02missing\x02\x01";
} // namespace

namespace vlm {

void SetProfileKey(const CString& registryKey, const CString& profileName)
{
    P().Set(registryKey, profileName);
}

bool ReadProfileString(const CString& section, const CString& entry, CString& value)
{
    CString v = P().GetProfileString(section, entry, kMissing);
    if (v == kMissing)
        return false;
    value = v;
    return true;
}

BOOL WriteProfileString(const CString& section, const CString& entry, const CString& value)
{
    return P().WriteProfileString(section, entry, value);
}

} // namespace vlm
