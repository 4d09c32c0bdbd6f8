// The ladder editor as the editor of the relay dialogs both editors share
// (clock, system settings, language, passwords, analog channels, station
// search): they build their frames with the ladder editor's digits and its
// own "SW" edit-mode character, and exchange them by its routine and length
// tables.
#pragma once
#include "link/protocoleditor.h"

namespace lad {

// The ladder editor's command index of a command numbered by the shared
// builders (the two numberings differ in a few commands).
int LadderIndexOfShared(int sharedIndex);
// What a shared dialog opened by the ladder editor is given (UseEditor).
const ProtocolEditor* LadderEditor();

} // namespace lad
