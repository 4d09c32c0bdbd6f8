#include "ladder/link/sharedroute.h"

#include <cstring>

namespace lad {

int LadderIndexOfShared(int sharedIndex)
{
    // Where the diagram editor's numbering differs: "SWM" and the extended "SW".
    static const struct {
        int Shared, Ladder;
    } kDiffering[] = {{93, 92}, {135, 143}};
    for (const auto& d : kDiffering)
        if (d.Shared == sharedIndex)
            return d.Ladder;
    return sharedIndex;
}

void RouteSharedExchanges(::CModuleProtocol& shared, CModuleProtocol* ladder)
{
    if (!ladder) {
        SetExchangeRoute(&shared, ExchangeRoute());
        return;
    }
    SetExchangeRoute(&shared, [ladder](BYTE* request, int index, BYTE* reply) {
        // The ladder routine reads into 200 bytes; the shared dialogs keep 128.
        BYTE full[200] = {};
        const int r = ladder->Exchange(request, LadderIndexOfShared(index), full);
        std::memcpy(reply, full, 128);
        return r == TRANSACT_OK ? int(::TRANSACT_OK) : r == TRANSACT_FAILED ? int(::TRANSACT_FAILED) : r;
    });
}

} // namespace lad
