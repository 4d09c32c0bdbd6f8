#include "tests/relay/fakeladder.h"

namespace fakerelay {

std::string OkReply(const RelayState& st, const std::string& f, const std::string& data)
{
    return Finish(std::string("\x02#") + f.substr(2, 2) + st.replyByte4 + f.substr(5, 2) + data);
}

std::string ErrorReply(const std::string& f, char code)
{
    return Finish(std::string("\x02%") + f.substr(2, 3) + code + '0');
}

bool AnswerLadder(RelayState& st, const std::string& f, std::string& reply)
{
    const std::string cmd = f.substr(5, f.size() - 8);
    const std::size_t n = f.size();
    auto starts = [&cmd](const char* letters) { return cmd.compare(0, std::char_traits<char>::length(letters), letters) == 0; };

    // "ER": the relay's error digit, then '0'.
    if (cmd == "ER") {
        reply = OkReply(st, f, std::string(1, char('0' + st.errorDigit % 10)) + '0');
        return true;
    }
    // "SR": as the common answer, but byte 8 says the relay edits ladder ('0').
    if (starts("SR") && n == 10) {
        const char hex[] = "0123456789ABCDEF";
        reply = OkReply(st, f,
            std::string(1, hex[st.language & 15]) + '0' + char('0' + st.memoryKeep) + char('0' + st.remoteIo) +
                char('0' + st.backlight) + char('0' + st.setting4));
        return true;
    }
    // The diagram editor's program frames do not match the ladder edit mode.
    if (starts("DW") || starts("OW") || starts("DRB") || starts("OR")) {
        reply = ErrorReply(f, '8');
        return true;
    }
    return false;
}

} // namespace fakerelay
