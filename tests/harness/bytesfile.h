// A file held in memory, for the readers and writers that take a CArchive:
// thousands of loads need no disk. Shared by the file tests and the fuzz
// targets.
#pragma once
#include "platform/core/memfile.h"

#include <string>

namespace vlmtest {

class CBytesFile : public CMemFile {
public:
    using CMemFile::CMemFile;
    const std::string& Data() const { return Bytes(); }
};

} // namespace vlmtest
