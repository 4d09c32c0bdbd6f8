// The link choice file (rq7comfile.ini in the user's configuration folder),
// read as the link dialogs read it; what was read is written back and must
// read back the same, as a later session reads it.
#include "fuzz/fuzztarget.h"

#include "link/linkchoice.h"

namespace fuzz_linkchoice {

using namespace vlmfuzz;

bool Same(const LinkChoice& a, const LinkChoice& b)
{
    if (a.port != b.port || a.module != b.module || a.saved.size() != b.saved.size())
        return false;
    for (std::size_t i = 0; i < a.saved.size(); ++i)
        if (a.saved[i].m_strMac != b.saved[i].m_strMac || a.saved[i].m_strNote != b.saved[i].m_strNote)
            return false;
    return true;
}

int Run(const std::uint8_t* data, std::size_t size)
{
    const std::string path = LinkChoiceFilePath();
    Require(!path.empty(), "the configuration folder is known");
    LinkChoice first;
    first.saved.resize(1); // ReadLinkChoice starts from an empty choice
    WriteBytes(path, std::string(reinterpret_cast<const char*>(data), size));
    if (!ReadLinkChoice(first))
        return 0;
    Require(first.saved.size() <= 256, "at most 256 saved modules");
    Require(WriteLinkChoice(first), "the choice can be written back");
    LinkChoice second;
    Require(ReadLinkChoice(second), "a written choice reads");
    LinkChoice third;
    Require(WriteLinkChoice(second) && ReadLinkChoice(third), "a choice read back writes and reads again");
    Require(Same(second, third), "a choice written back reads the same");
    return 0;
}

void Seeds(std::vector<std::string>& seeds)
{
    seeds.push_back("/dev/ttyUSB0\n");
    seeds.push_back("TCPIP\n00-20-4a-01-02-03\n2\n00-20-4a-01-02-03\npump house\n00-20-4a-0a-0b-0c\n \n");
    seeds.push_back("/dev/ttyS0\r\n1\r\n00-20-4a-01-02-03\r\nnote\r\n");
}

const Registrar reg("linkchoice", Run, Seeds);

} // namespace fuzz_linkchoice
