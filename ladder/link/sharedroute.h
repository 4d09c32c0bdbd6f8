// The relay settings dialogs both editors share build their frames with the
// diagram editor's protocol; in the ladder editor their exchanges run through
// the ladder editor's own routine and length tables.
#pragma once
#include "ladprotocol.h"
#include "modprotocol.h"

namespace lad {

// The ladder editor's command index of a shared-dialog exchange numbered by
// the diagram editor's protocol (the two tables differ in a few commands).
int LadderIndexOfShared(int sharedIndex);
// The exchanges of `shared` go through `ladder` from now on.
void RouteSharedExchanges(::CModuleProtocol& shared, CModuleProtocol& ladder);

} // namespace lad
