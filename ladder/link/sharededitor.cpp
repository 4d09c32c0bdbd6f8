#include "ladder/link/sharededitor.h"

#include "ladder/link/ladprotocol.h"
#include "link/modprotocol.h"

namespace lad {

int LadderIndexOfShared(int sharedIndex)
{
    // Where the shared numbering differs: "SWM", "SRM" and the extended "SW".
    static const struct {
        int Shared, Ladder;
    } kDiffering[] = {{MCI_WRITE_SWM, LCI_WRITE_SWM}, {MCI_READ_SRM, LCI_READ_SRM}, {MCI_WRITE_SETTINGS_EX, LCI_WRITE_SETTINGS_EX}};
    for (const auto& d : kDiffering)
        if (d.Shared == sharedIndex)
            return d.Ladder;
    return sharedIndex;
}

const ProtocolEditor* LadderEditor()
{
    static const ProtocolEditor editor{&LadderEdition(), LadderIndexOfShared};
    return &editor;
}

} // namespace lad
