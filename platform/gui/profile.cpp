#include "profile.h"

#include <map>
#include <utility>

namespace {
struct Profile {
    CString key, name;
    std::map<std::pair<std::string, std::string>, CString> values;
};
Profile& P()
{
    static Profile p;
    return p;
}
} // namespace

namespace vlm {

void SetProfileKey(const CString& registryKey, const CString& profileName)
{
    P().key = registryKey;
    P().name = profileName;
}

bool ReadProfileString(const CString& section, const CString& entry, CString& value)
{
    auto it = P().values.find({section.str(), entry.str()});
    if (it == P().values.end())
        return false;
    value = it->second;
    return true;
}

BOOL WriteProfileString(const CString& section, const CString& entry, const CString& value)
{
    P().values[{section.str(), entry.str()}] = value;
    return TRUE;
}

void RegisterDocumentType(const CString&, const CString&, const CString&, const CString&) {}

} // namespace vlm
