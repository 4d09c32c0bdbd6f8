// CObject and run-time class records: a class can be asked for its name and
// base, tested with IsKindOf, and created by name (blocks are created by their
// class name or type code when a program file or the clipboard is read).
#pragma once
#include "platform/core/vlmtypes.h"

class CObject;

// The implementing macros fill this aggregate by position, so the order of the fields must match
// their initialiser lists.
struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    // 0xFFFF unless the class is implemented with IMPLEMENT_SERIAL, which passes its own number.
    UINT m_wSchema;
    // Null for a class implemented with IMPLEMENT_DYNAMIC: it can be tested and named, but
    // CreateObject gives nullptr.
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // Every class declared with a run-time record registers itself at start-up.
    static const CRuntimeClass* FromName(const char* className);
    // nullptr for an unknown name as well as for a class without a factory. The macros' factories
    // use new, so the caller owns the result.
    static CObject* CreateObject(const char* className);
    static void Register(const CRuntimeClass* cls);
};

class CObject {
public:
    // Virtual because objects created by name are held, and deleted, through a CObject pointer.
    virtual ~CObject() = default;
    static const CRuntimeClass classCObject;
    // A derived class that lacks the DECLARE macros reports the record of its nearest base that
    // has one.
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }
    bool IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }

protected:
    // Protected, so a plain CObject can't be made or copied by itself, only as part of a derived
    // object.
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Pastes the name, so RUNTIME_CLASS(CObject) becomes &CObject::classCObject; a name qualified with
// a namespace would not paste.
#define RUNTIME_CLASS(name) (&name::class##name)

// Leaves `public:` in force, so members declared after the macro are public until the next access
// label.
#define DECLARE_DYNAMIC(name)                                                                                    \
public:                                                                                                          \
    static const CRuntimeClass class##name;                                                                      \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##name; }

#define DECLARE_DYNCREATE(name)                                                                                  \
    DECLARE_DYNAMIC(name)                                                                                        \
    static CObject* CreateObject();

#define DECLARE_SERIAL(name) DECLARE_DYNCREATE(name)

namespace vlm {
// Its constructor does the registering, so a static instance enters the class in the table during
// static initialisation.
struct RuntimeClassRegistrar {
    explicit RuntimeClassRegistrar(const CRuntimeClass* cls) { CRuntimeClass::Register(cls); }
};
} // namespace vlm

// Use it in one source file per class, as it defines the record. The initialiser holds only
// constants and addresses, so the record is complete before any registrar runs, whatever the order
// of the files.
#define VLM_IMPLEMENT_RUNTIMECLASS(name, base, schema, create)                                                  \
    const CRuntimeClass name::class##name = {#name, int(sizeof(name)), schema, create, RUNTIME_CLASS(base)};    \
    static vlm::RuntimeClassRegistrar s_register_##name(&name::class##name);

#define IMPLEMENT_DYNAMIC(name, base) VLM_IMPLEMENT_RUNTIMECLASS(name, base, 0xFFFF, nullptr)
// The class needs a default constructor, here and in IMPLEMENT_SERIAL.
#define IMPLEMENT_DYNCREATE(name, base)                                                                          \
    CObject* name::CreateObject() { return new name; }                                                           \
    VLM_IMPLEMENT_RUNTIMECLASS(name, base, 0xFFFF, name::CreateObject)
#define IMPLEMENT_SERIAL(name, base, schema)                                                                     \
    CObject* name::CreateObject() { return new name; }                                                           \
    VLM_IMPLEMENT_RUNTIMECLASS(name, base, schema, name::CreateObject)
