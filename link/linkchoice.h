// The link choice file rq7comfile.ini: the port last chosen, the module last
// used on "TCPIP", and the notes the user gave the link modules.
//
//   line 1        the port as chosen: a serial device or "TCPIP"
//   line 2        only after "TCPIP": the chosen module's MAC text
//   next          the number N of module entries (written only when N > 0)
//   then N pairs  the module's MAC text; its note, or one space when empty
//
// The file lives in the settings folder of all the programs (~/.config/VLM),
// where no other local user can plant or read it; a file that earlier
// versions kept in ~/.config/vlm moves there when the choice is read. Only ports the system lists are ever
// opened from it: the port line merely picks an entry of the listed ports.
#pragma once
#include "link/linkport.h"

#include <string>
#include <vector>

struct LinkChoice {
    CString port;
    CString module;                     // MAC text of the module last used
    std::vector<LinkModuleInfo> saved;  // MAC text and note only
};

// Where the file lives (empty when there is no configuration folder).
std::string LinkChoiceFilePath();
// Reads the file: FALSE when it cannot be read (the choice is left empty).
// Modules count only in a file longer than 3 bytes; a damaged count or a
// missing line ends the list where it is.
BOOL ReadLinkChoice(LinkChoice& choice);
// Writes it; FALSE when it cannot be written (nothing is then written).
BOOL WriteLinkChoice(const LinkChoice& choice);
// Merges the modules of a search into the saved ones: a saved module found
// again takes its note; found modules not saved yet are appended in order.
void MergeFoundModules(std::vector<LinkModuleInfo>& saved, const std::vector<LinkModuleInfo>& found);
