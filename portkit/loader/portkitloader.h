// Loading the link library libPortKit.so at run time.
//
// The programs do not link the library: they open it by name from their own
// directory and resolve its factory, so a program whose library is missing
// still starts and tells the user ("Fail to load dll!") instead of failing to
// start at all.
#pragma once

#include "portkit/serial.h"

#include <string>

class CPortKitLibrary {
public:
    // The library's file name.
    static constexpr const char* FILE_NAME = "libPortKit.so";

    CPortKitLibrary() = default;
    ~CPortKitLibrary() { Unload(); }
    CPortKitLibrary(const CPortKitLibrary&) = delete;
    CPortKitLibrary& operator=(const CPortKitLibrary&) = delete;

    // Opens FILE_NAME from `directory` (the program directory when empty) and
    // resolves the factory. False, with Error() telling why, when either fails.
    bool Load(const std::string& directory = std::string());
    bool IsLoaded() const { return m_factory != nullptr; }
    // A new link object (owned by the caller, freed before Unload), or null.
    CSerial* CreateSerial() const;
    void Unload();
    const std::string& Error() const { return m_error; }

    // The directory of the running program (the folder of /proc/self/exe).
    static std::string ProgramDirectory();

private:
    void* m_handle = nullptr;
    PortKitFactory m_factory = nullptr;
    std::string m_error;
};
