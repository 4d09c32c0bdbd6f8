/*
 * Gives a fake relay a memory for a ladder program, so that what is written can be read back.
 * InstallLadderProgram registers a responder for each command prefix, and they share one
 * LadderImage. Write responders keep the whole request frame under its letters and number. Read
 * responders look for the matching write and turn it into a reply, or else build the record of an
 * empty program. The responders guard the image with its mutex, which is not recursive, so the
 * store and stored helpers must be called before a responder takes the lock itself.
 */
#include "tests/relay/fakeladderprogram.h"

namespace fakerelay {

namespace {

const char kStx = 0x02;

// The three characters after the request's first two are echoed, so the reply carries the
// requester's own station digits and the character after them.
std::string Head(const std::string& req) { return std::string(1, kStx) + '#' + req.substr(2, 3); }

// The acknowledgement of a write: the request's letters and data echoed up to the reply's length.
std::string Ack(const std::string& req, std::size_t length)
{
    // The length is that of the finished frame, with 8 characters for head and ending. For "LW"
    // the 12 leaves 4, the letters and the number; for "AW" the 10 leaves just the letters.
    std::string body = Head(req) + req.substr(5, length - 8);
    return Finish(body);
}

// The reply of a read from a stored write frame: '#', 'R' for 'W', new checksum.
std::string FromWrite(const std::string& write, const std::string& req)
{
    // Cuts the five head characters and the three closing ones off the stored frame, since head
    // and checksum must be made anew for this request.
    std::string body = Head(req) + write.substr(5, write.size() - 8);
    // Index 6 is the second command letter. It is W in the write commands stored here, so "FWT"
    // becomes "FRT" and "PWAQ" becomes "PRAQ".
    body[6] = 'R';
    return Finish(body);
}

std::string Blanks(int n) { return std::string(std::size_t(n), ' '); }
std::string Zeros(int n) { return std::string(std::size_t(n), '0'); }

// The records of an empty program, as the relay's own tables hold them.
std::string DefaultRecord(const std::string& letters, const std::string& inst)
{
    // Reads the second digit of the record number, so inst must hold two characters. The "FRP"
    // record repeats this digit in its data.
    const char i1 = inst[1];
    const std::string n = inst;
    if (letters == "FRT") return n + "011" + Blanks(3) + "00000" + "00000";
    if (letters == "FRC") return n + "01" + Blanks(6) + "0000000";
    if (letters == "FRG") return n + "012" + "1A010" + "1A020" + "00000";
    if (letters == "FRR") return n + "01" + "0000" + "0000" + "00" + "00";
    if (letters == "FRH") return n + "2" + Blanks(64);
    if (letters == "FRL") return n + "11I0101";
    if (letters == "FRS") return n + Blanks(3) + "1Q01";
    if (letters == "FRP") {
        std::string s = n + "1" + std::string(1, i1) + "1" + Blanks(9);
        for (int k = 0; k < 8; ++k) s += "000000000001";
        return s;
    }
    if (letters == "GRMU") return n + "0100" + "001" + "10001" + "000" + "01";
    if (letters == "GRAS") return n + Zeros(21) + Blanks(3);
    if (letters == "GRMD") return n + "0000001" + "0000001" + "0000001" + Blanks(3);
    if (letters == "GRPI") return n + "0" + Zeros(14) + "000001000001000001000001" + Blanks(3);
    if (letters == "GRMX") return n + "0" + Blanks(6) + Zeros(28);
    if (letters == "GRAR")
        return n + "0" + Blanks(6) + "0000000" + "0000000" + "0001000" + "000000" + "000010" + "000100" +
            "0000000" + Blanks(3);
    return std::string();
}

// The records of an empty program in the legacy image.
std::string DefaultLegacyRecord(const std::string& letters, const std::string& inst)
{
    // These records are shorter than those of the newer image. Letters without a legacy form fall
    // through to an empty string, and the reply then carries the letters alone.
    if (letters == "FRT") return inst + Blanks(3) + "101" + "00000";
    if (letters == "FRC") return inst + Blanks(6) + "1" + "000000";
    if (letters == "FRG") return inst + "1" + "A01" + "A02" + "0000";
    if (letters == "FRR") return inst + "1" + "00" + "00000000";
    if (letters == "FRH") return inst + "2" + Blanks(48);
    if (letters == "FRL") return inst + "11I0101";
    if (letters == "FRP") {
        std::string s = inst + Blanks(9) + "1";
        // Eight groups of ten characters here, against twelve in the newer image.
        for (int k = 0; k < 8; ++k) s += "0000000001";
        return s;
    }
    return std::string();
}

// Takes capital letters only. Any other character counts as 0, so a malformed number still gives
// some value instead of an error.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
}

// Keeps the low eight bits: 31 gives "1F", and 256 wraps round to "00".
std::string HexByte(int v)
{
    const char* d = "0123456789ABCDEF";
    return std::string(1, d[(v >> 4) & 15]) + d[v & 15];
}

} // namespace

// The responders hold the image by shared pointer, so it stays alive as long as they or the caller
// do. A caller that looks at it while the relay is answering must take its lock.
std::shared_ptr<LadderImage> InstallLadderProgram(FakeRelay& relay)
{
    auto image = std::make_shared<LadderImage>();
    // The record map keeps the latest frame for each key, while the list of writes keeps every
    // frame in order of arrival, repeats included.
    auto store = [image](const std::string& key, const std::string& req) {
        std::lock_guard<std::mutex> g(image->lock);
        image->records[key] = req;
        image->writes.push_back(req);
    };
    // Returns a copy, so the caller can use the frame after the lock is released. An empty string
    // means nothing was written under that key.
    auto stored = [image](const std::string& key) {
        std::lock_guard<std::mutex> g(image->lock);
        auto it = image->records.find(key);
        return it == image->records.end() ? std::string() : it->second;
    };

    // Writes: key from the letters and the record number; the reply length of each.
    struct Write {
        const char* prefix;
        int letters;
        int numberDigits;
        std::size_t reply;
    };
    // Columns are prefix, number of letters, digits of the record number and length of the reply.
    // "PWAQ" has no number because there is a single such record, and "AW" has one digit.
    static const Write writes[] = {
        {"LW", 2, 2, 12}, {"lW", 2, 2, 12}, {"FWT", 3, 2, 13}, {"FWC", 3, 2, 13}, {"FWG", 3, 2, 13},
        {"FWR", 3, 2, 13}, {"FWH", 3, 2, 13}, {"FWP", 3, 2, 13}, {"FWL", 3, 2, 13}, {"FWS", 3, 2, 13},
        {"GWMU", 4, 2, 14}, {"GWAS", 4, 2, 14}, {"GWMD", 4, 2, 14}, {"GWPI", 4, 2, 14}, {"GWMX", 4, 2, 14},
        {"GWAR", 4, 2, 14}, {"GWDR", 4, 2, 14}, {"HWDR", 4, 2, 16}, {"PWAQ", 4, 0, 16}, {"AW", 2, 1, 10},
        {"UW", 2, 2, 12},
    };
    // The firmware is read once, at installation, so the relay's version must be set before this
    // call. Version 2.5 gives 25 and counts as legacy; 2.6 does not.
    image->legacy = [&relay] {
        const RelayState st = relay.State();
        return st.fwMajor * 10 + st.fwMinor <= 25;
    }();
    for (const Write& w : writes) {
        relay.SetResponder(w.prefix, [w, store, image](const std::string& req) {
            // For "FWT" with number 03 the key is "FWT03", taken from right behind the five head
            // characters.
            const std::string key = req.substr(5, std::size_t(w.letters + w.numberDigits));
            // This takes the lock and lets it go again, so it has to come before the guard below.
            // The other way round the thread would block on its own lock.
            store(key, req);
            std::lock_guard<std::mutex> g(image->lock);
            // The legacy image acknowledges a glyph in ten bytes.
            return Ack(req, image->legacy && key.compare(0, 2, "UW") == 0 ? 10 : w.reply);
        });
    }
    // Marks the program as ended. The frame joins the list of writes but makes no record, so there
    // is nothing to read back.
    relay.SetResponder("EW", [image](const std::string& req) {
        std::lock_guard<std::mutex> g(image->lock);
        image->ended = true;
        image->writes.push_back(req);
        return Ack(req, 10);
    });
    // Empties the records and takes back the ended mark. The list of writes is kept, so a test can
    // still see what came before the clearing.
    relay.SetResponder("CL", [image](const std::string& req) {
        std::lock_guard<std::mutex> g(image->lock);
        image->records.clear();
        image->ended = false;
        return Ack(req, 10);
    });
    relay.SetResponder("ER", [image](const std::string& req) {
        std::lock_guard<std::mutex> g(image->lock);
        // Both numbers are sent as a single character and have to lie between 0 and 9 to come out
        // as digits.
        return Finish(Head(req) + "ER" + char('0' + image->errorDigit) + char('0' + image->expansionUnits));
    });

    // Reads.
    auto rung = [stored, image](const std::string& req) {
        // One handler serves both commands. The lower-case form has five cell groups where the
        // other has three, and each looks for writes under its own letters.
        const bool six = req[5] == 'l';
        const std::string w = stored(std::string(six ? "lW" : "LW") + req.substr(7, 2));
        if (!w.empty())
            return FromWrite(w, req);
        std::string body = Head(req) + req.substr(5, 2) + req.substr(7, 2);
        std::lock_guard<std::mutex> g(image->lock);
        const bool legacy = image->legacy;
        // An unwritten rung is blank cells, each group closed by "0", then a blank tail. For "LR"
        // that is 3 * 13 + 16 = 55 characters, or 3 * 9 + 12 = 39 in the legacy image.
        for (int c = 0; c < (six ? 5 : 3); ++c) body += Blanks(legacy ? 8 : 12) + "0";
        body += Blanks(legacy ? 12 : 16);
        return Finish(body);
    };
    relay.SetResponder("LR", rung);
    relay.SetResponder("lR", rung);
    for (const char* letters : {"FRT", "FRC", "FRG", "FRR", "FRH", "FRP", "FRL", "FRS", "GRMU", "GRAS", "GRMD",
             "GRPI", "GRMX", "GRAR"}) {
        const std::string l = letters;
        relay.SetResponder(l, [l, stored, image](const std::string& req) {
            std::string wl = l;
            // Turns the read letters into the write letters under which the record was stored:
            // "GRMU" becomes "GWMU".
            wl[1] = 'W';
            const std::string w = stored(wl + req.substr(5 + l.size(), 2));
            if (!w.empty())
                return FromWrite(w, req);
            std::lock_guard<std::mutex> g(image->lock);
            const std::string n = req.substr(5 + l.size(), 2);
            return Finish(Head(req) + l + (image->legacy ? DefaultLegacyRecord(l, n) : DefaultRecord(l, n)));
        });
    }
    relay.SetResponder("AR", [stored](const std::string& req) {
        const std::string w = stored("AW" + req.substr(7, 1));
        // The stored frame has its letters at 5 and 6 and its digit at 7, so the six data
        // characters start at 8. The reply leaves the digit out, which is why FromWrite does not
        // fit here.
        const std::string data = w.empty() ? std::string("010+00") : w.substr(8, 6);
        return Finish(Head(req) + "AR" + data);
    });
    relay.SetResponder("UR", [stored](const std::string& req) {
        const std::string w = stored("UW" + req.substr(7, 2));
        if (!w.empty())
            return FromWrite(w, req);
        return Finish(Head(req) + "UR" + req.substr(7, 2) + Zeros(64));
    });
    relay.SetResponder("PRDR", [stored](const std::string& req) {
        // One request reads sixteen consecutive numbers. Starting at hexadecimal 20, the loop
        // looks up GWDR20 to GWDR2F.
        const int first = HexValue(req[9]) * 16 + HexValue(req[10]);
        std::string body = Head(req) + "PRDR" + req.substr(9, 2) + "10";
        for (int k = 0; k < 16; ++k) {
            const std::string w = stored("GWDR" + HexByte(first + k));
            // In a "GWDR" frame the value is the seven characters behind the two-digit number. A
            // number not yet written reads as seven zeros.
            body += w.empty() ? Zeros(7) : w.substr(11, 7);
        }
        return Finish(body);
    });
    // Looks up "HWDR" writes, which have keys of their own. A value written by "GWDR" is not seen
    // here, nor the other way round.
    relay.SetResponder("HRDR", [stored](const std::string& req) {
        const std::string w = stored("HWDR" + req.substr(9, 2));
        if (!w.empty())
            return FromWrite(w, req);
        return Finish(Head(req) + "HRDR" + req.substr(9, 2) + "04" + Zeros(24));
    });
    relay.SetResponder("PRAQ", [stored](const std::string& req) {
        const std::string w = stored("PWAQ");
        if (!w.empty())
            return FromWrite(w, req);
        return Finish(Head(req) + "PRAQ0104" + Zeros(28));
    });
    return image;
}

} // namespace fakerelay
