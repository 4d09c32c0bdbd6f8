// Model identification: the relay reports its model as a one-byte model code;
// each edition maps the codes it knows to positions of its model list, and a
// program written for one model fits a relay whose feature bits allow it.
#pragma once

#include "platform/core/cstring.h"

namespace lad {

// The model-list position of relay model code `code` in the edition named by
// `editionWord` (compared exactly). A code the edition's table does not list
// gives 0 or `previous`, as the edition has it; -2 when the edition refuses
// such codes outright (MORAQV).
int RelayModelPosition(const CString& editionWord, int code, int previous);

// Feature bits of the relay's code against the program's: 1 when the program
// does not fit the relay, -1 when it does.
int CompareModelFeatures(int relayCode, int documentCode);

} // namespace lad
