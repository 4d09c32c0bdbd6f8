// Which editor's program a file holds, told by its first bytes, so that an
// editor that refuses a file of the other editor can say which one opens it.
//
// A ladder program (.vor) begins with its 14-byte header: a three-letter
// edition word, " LAD Ver:" and the two digits of its version. A diagram
// (.vfb) begins with its header text after a one-byte length: an edition
// word, " Ver:" and the version ("KAV Ver:3.6").
#pragma once
#include "platform/core/platform.h"

#include <string>

namespace shell {

enum class ProgramFileKind { Other, Diagram, Ladder };

// What the bytes a file begins with make it.
ProgramFileKind ProgramFileKindOfStart(const std::string& firstBytes);

// What the file at `path` holds; Other when it cannot be read.
ProgramFileKind ProgramFileKindOf(const CString& path);

} // namespace shell
