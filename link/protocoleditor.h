// The editor a shared protocol object works for. The relay dialogs both
// editors share (clock, system settings, language, passwords, analog
// channels, station search) build their frames and run their exchanges
// through the table of the editor that opened them: the diagram editor's
// when none is given, else the opener's. The ladder editor numbers its
// commands otherwise, writes its digits its own way and puts its own
// edit-mode character into "SW"; its relays take nothing else.
#pragma once
#include "link/relayexchange.h"

struct ProtocolEditor {
    // Lengths, digits, the "SW" filler and the exchange's choices.
    const RelayEdition* edition;
    // The editor's command index of a command numbered by the shared builders.
    int (*indexOf)(int sharedIndex);
};
