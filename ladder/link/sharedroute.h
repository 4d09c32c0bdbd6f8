// The relay settings dialogs both editors share build their frames with the
// diagram editor's protocol; in the ladder editor their exchanges run through
// the ladder editor's own routine and length tables.
#pragma once
#include "ladder/link/ladprotocol.h"
#include "link/modprotocol.h"
#include "link/exchangeroute.h"

namespace lad {

// The ladder editor's command index of a shared-dialog exchange numbered by
// the diagram editor's protocol (the two tables differ in a few commands).
int LadderIndexOfShared(int sharedIndex);
// The exchanges of `shared` go through `ladder` from now on; an empty
// `ladder` ends the route (before `shared` goes).
void RouteSharedExchanges(::CModuleProtocol& shared, CModuleProtocol* ladder);

// A shared dialog routed through the ladder routine while it lives on the stack.
class CSharedRoute {
public:
    CSharedRoute(::CModuleProtocol& shared, CModuleProtocol& ladder) : m_shared(shared)
    {
        RouteSharedExchanges(shared, &ladder);
    }
    ~CSharedRoute() { RouteSharedExchanges(m_shared, nullptr); }
    CSharedRoute(const CSharedRoute&) = delete;
    CSharedRoute& operator=(const CSharedRoute&) = delete;

private:
    ::CModuleProtocol& m_shared;
};

} // namespace lad
