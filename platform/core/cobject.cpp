/*
 * Keeps the process-wide table from class name to run-time record, filled by Register and read by
 * FromName under one lock, and walks the base chain for kind tests.
 */
#include "platform/core/cobject.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

// Written out by hand because the macros need a base; its null base ends every chain that reaches
// it.
const CRuntimeClass CObject::classCObject = {"CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr};

namespace {
std::map<std::string, const CRuntimeClass*>& Classes()
{
    // Built on first use, since registrars in other source files may run before this file's own
    // statics.
    static std::map<std::string, const CRuntimeClass*> classes;
    return classes;
}
std::mutex& ClassesLock()
{
    static std::mutex m;
    return m;
}
} // namespace

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Compares record addresses, not names. A class counts as derived from itself, and a null
    // `base` gives false.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

void CRuntimeClass::Register(const CRuntimeClass* cls)
{
    std::lock_guard<std::mutex> lock(ClassesLock());
    // The name is copied but the record is kept by pointer, so it must stay alive. A second class
    // of the same name replaces the first.
    Classes()[cls->m_lpszClassName] = cls;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className)
        return nullptr;
    std::lock_guard<std::mutex> lock(ClassesLock());
    auto it = Classes().find(className);
    return it == Classes().end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    // FromName has released the lock by the time the constructor runs, so a constructor may itself
    // look up classes.
    const CRuntimeClass* cls = FromName(className);
    return cls ? cls->CreateObject() : nullptr;
}
