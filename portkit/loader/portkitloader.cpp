/*
 * Opens the link library and makes link objects from it: Load builds the path, opens it and looks
 * up the factory, which CreateSerial then calls. A library without the factory is closed again at
 * once. Objects from CreateSerial must be deleted before Unload or another Load, because their
 * code lives in the library.
 */
#include "portkit/loader/portkitloader.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

std::string CPortKitLibrary::ProgramDirectory()
{
    char buf[PATH_MAX];
    // readlink adds no terminator, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    std::string path(buf, std::size_t(n));
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : path.substr(0, slash));
}

bool CPortKitLibrary::Load(const std::string& directory)
{
    Unload();
    std::string dir = directory.empty() ? ProgramDirectory() : directory;
    // An absolute path: the library comes from the program's own folder, never
    // from a search path someone else controls.
    std::string path = dir + "/" + FILE_NAME;
    if (path[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd))
            path = std::string(cwd) + "/" + path;
    }
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* e = dlerror();
        m_error = e ? e : "cannot open " + path;
        return false;
    }
    void* f = dlsym(m_handle, PORTKIT_FACTORY_NAME);
    if (!f) {
        m_error = path + ": no " PORTKIT_FACTORY_NAME;
        dlclose(m_handle);
        m_handle = nullptr;
        return false;
    }
    m_factory = reinterpret_cast<PortKitFactory>(f);
    m_error.clear();
    return true;
}

CSerial* CPortKitLibrary::CreateSerial() const
{
    return m_factory ? m_factory(PORTKIT_INTERFACE_VERSION) : nullptr;
}

void CPortKitLibrary::Unload()
{
    // m_error is left alone, so the reason for a failed Load can still be read after an Unload.
    m_factory = nullptr;
    if (m_handle) {
        dlclose(m_handle);
        m_handle = nullptr;
    }
}
