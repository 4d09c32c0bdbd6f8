// The ladder editor's exchange routine against the fake relay on a
// pseudo-terminal (and once on loopback TCP), through libPortKit.so.
#include "link/relayexchange.h"
#include "tests/ladder-link/ladlink_fixture.h"
#include "tests/relay/silentrelay.h"

#include <thread>

namespace ladtransact {

using fakerelay::Fault;
using lad::TRANSACT_FAILED;
using lad::TRANSACT_OK;
using lad::TRANSACT_RECOVERED;
using lad::TRANSACT_SKIPPED;

// A good answer ends Transact at the first attempt on either link: one "MR" frame goes out, no
// message shows, and the lock is free again.
TEST_F(LadLinkTest, ValidReplyOnBothLinks)
{
    for (bool tcp : {false, true}) {
        SCOPED_TRACE(tcp ? "TCP" : "pseudo-terminal");
        // The port and the relay of the first round are shut before the relay is opened again on
        // TCP, so the second round cannot talk over the old pseudo-terminal.
        if (tcp) {
            g_LinkPort.Close();
            relay.Stop();
            OpenTcp();
        } else {
            OpenPty();
        }
        relay.Update([](fakerelay::RelayState& s) {
            s.running = true;
            s.fwMajor = 2;
            s.fwMinor = 6;
            s.modelCode = 0x4A;
        });
        relay.ClearFrames();
        Load(Request(1, "MR", 10));
        ASSERT_EQ(proto.Transact(frame, 3, reply), TRANSACT_OK);
        // The set state can be read back from the reply: '1' for running, "26" for firmware 2.6,
        // "4A" for the model code. The checksum is the low byte of the sum of the bytes before it,
        // the leading 0x02 included: here 0x2AE, sent as "AE".
        EXPECT_EQ(Reply(16), std::string("\x02#01KMR1264A0AE\x03"));
        EXPECT_EQ(relay.FrameCount("MR"), 1);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_TRUE(LockFree());
    }
}

// A refusal is an answer, so Transact sends the request three times and then fails without
// identifying the relay. The text for the code comes once, after the third refusal, and the link
// stays open. A code without a text, such as 'Z', fails silently.
TEST_F(LadLinkTest, ThreeRefusalsShowTheirCodeOnce)
{
    OpenPty();
    const struct {
        char code;
        const char* text; // nullptr: nothing shown
    } cases[] = {
        {'1', "Frame error ( no STX, EXT, CSM error, CMD error)"},
        {'2', "Run mode and command disable"},
        {'3', "Secret mode and command disable"},
        {'8', "Commands do not match VLM edit mode"},
        {'9', "Communication Error!!!"},
        // Refused edition character: its own text (the routine used to stop without a word).
        {'A', "Brand ID error"},
        {'Z', nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.code));
        ui.messages.clear();
        relay.ClearFrames();
        // The writing mark and timer 12 are set before each case, so that finding both cleared
        // afterwards proves that the failed exchange itself ended the pending write.
        view.SetWriting(1);
        view.LinkSetTimer(12, 100);
        relay.QueueFault(MakeFault(Fault::ErrorReply, c.code), 3);
        Load(Request(1, "MR", 10));
        EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED);
        EXPECT_EQ(relay.FrameCount("MR"), 3);
        EXPECT_EQ(relay.FrameCount("IR"), 0) << "a refusal is no silence";
        if (c.text) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0], c.text);
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
        EXPECT_EQ(view.Writing(), 0);
        EXPECT_FALSE(view.IsLinkTimerSet(12));
        EXPECT_EQ(view.LinkOpen(), 1);
        EXPECT_TRUE(LockFree());
    }
}

// The bytes before the two check digits "00" add up to 0x135, which would need "35". The frame
// therefore counts as no answer, and its code '2' never reaches the message text.
TEST_F(LadLinkTest, RefusalWithBadChecksumIsSilence)
{
    OpenPty();
    // A '%' frame garbled on the line is not taken for a refusal: after three
    // failures the routine identifies the relay (which answers).
    relay.SetResponder("MR", [](const std::string&) { return std::string("\x02%01K2000\x03", 10); });
    Load(Request(1, "MR", 10));
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_RECOVERED);
    EXPECT_EQ(relay.FrameCount("IR"), 1);
    EXPECT_TRUE(ui.messages.empty());
}

// Three unanswered requests lead to an identification, and its outcome decides the rest. The same
// station gives TRANSACT_RECOVERED. Another station has to be accepted by the user, and when
// online it is not even asked about: the link goes down and a message is posted. Without an
// identification the link closes too, with a dialog when offline and a post when online.
TEST_F(LadLinkTest, SilencePaths)
{
    EndWaitsOnSilence(relay);
    const struct {
        const char* name;
        int relayStation;
        bool identifyAnswers;
        bool confirm;
        int online;
        int result;
        int docStation;     // after the exchange
        int linkOpen;       // after the exchange
        int questions;
        const char* message; // shown, or nullptr
        int lostPosts;       // WM_USER+1 posted
    } cases[] = {
        {"same station", 1, true, false, 0, TRANSACT_RECOVERED, 1, 1, 0, nullptr, 0},
        {"another station, accepted", 5, true, true, 0, TRANSACT_RECOVERED, 5, 1, 1, nullptr, 0},
        {"another station, refused", 5, true, false, 0, TRANSACT_FAILED, 1, 0, 1, nullptr, 0},
        {"another station, online", 5, true, true, 1, TRANSACT_FAILED, 1, 0, 0, nullptr, 1},
        {"no identification", 1, false, false, 0, TRANSACT_FAILED, 1, 0, 0, "Communication Error!!!", 0},
        {"no identification, online", 1, false, false, 1, TRANSACT_FAILED, 1, 0, 0, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_LinkPort.Close();
        relay.Stop();
        OpenPty();
        ui.messages.clear();
        ui.questions.clear();
        ui.confirmAnswer = c.confirm;
        const auto postsBefore = ui.Posts().size();
        // Both flags outlive an exchange, and a lost link is posted only once in a row. Two rows
        // here each expect a post of their own, so the flags are cleared before each row.
        lad::g_bLinkErrorPosted = 0;
        lad::g_bLinkLost = 0;
        view.SetDocStationId(1);
        view.SetOnline(c.online);
        view.LinkSetTimer(6, 400);
        relay.Update([&](fakerelay::RelayState& s) { s.station = c.relayStation; });
        // At station 1 the relay would answer, so silence has to be queued: three faults are used
        // up by the three "MR" frames and leave the "IR" to be answered, while -1 keeps the relay
        // silent for the "IR" frames as well. A relay at station 5 needs no fault, as it does not
        // answer requests addressed to station 1.
        if (c.relayStation == 1)
            relay.QueueFault(MakeFault(Fault::NoReply), c.identifyAnswers ? 3 : -1);
        else if (!c.identifyAnswers)
            relay.QueueFault(MakeFault(Fault::NoReply), -1);
        Load(Request(1, "MR", 10));
        EXPECT_EQ(proto.Transact(frame, 3, reply), c.result);
        EXPECT_EQ(relay.FrameCount("MR"), 3);
        // One answered "IR" is enough; an unanswered one is sent three times before the routine
        // gives up.
        EXPECT_EQ(relay.FrameCount("IR"), c.identifyAnswers ? 1 : 3);
        // The document and the link holder must name the same station after the exchange. Both
        // move to 5 only in the accepted row; a refused or online station change leaves them at 1.
        EXPECT_EQ(view.GetDocStationId(), c.docStation);
        EXPECT_EQ(LinkHolder().Station(), c.docStation);
        EXPECT_EQ(view.LinkOpen(), c.linkOpen);
        EXPECT_EQ(g_LinkPort.IsOpen(), c.linkOpen != 0);
        EXPECT_EQ(int(ui.questions.size()), c.questions);
        if (c.message) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0], c.message);
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
        // The posts are not emptied between the rows, so counting starts at the number taken
        // before the exchange.
        int lost = 0;
        auto posts = ui.Posts();
        for (std::size_t i = postsBefore; i < posts.size(); ++i)
            lost += posts[i].message == kLinkLost;
        EXPECT_EQ(lost, c.lostPosts);
        if (c.online) {
            EXPECT_EQ(lad::g_bLinkLost, 1);
        }
        if (!c.linkOpen) {
            EXPECT_EQ(view.m_nClearCommentsOnRead, 1);
        }
        if (c.lostPosts) {
            EXPECT_EQ(view.m_bLinkErrorFlag, 1);
        }
        EXPECT_TRUE(LockFree());
        relay.ClearFaults();
        relay.ClearFrames();
        view.SetOnline(0);
    }
}

// Two failures in a row while online give a single kLinkLost post, so a program that keeps polling
// a dead link does not flood its window with messages.
TEST_F(LadLinkTest, LostLinkIsPostedOnceUntilOnlineAgain)
{
    EndWaitsOnSilence(relay);
    OpenPty();
    view.SetOnline(1);
    relay.QueueFault(MakeFault(Fault::NoReply), -1);
    // "MR" is no current-value read: each failure runs the whole recovery.
    for (int round = 0; round < 2; ++round) {
        // The first round ends with the link marked closed. The mark is set back to open so that
        // the second round starts from the same state as the first.
        view.SetLinkOpen(1);
        Load(Request(1, "MR", 10));
        EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED);
    }
    int lost = 0;
    for (const auto& p : ui.Posts())
        lost += p.message == kLinkLost;
    EXPECT_EQ(lost, 1);
}

// Transact reports TRANSACT_RECOVERED when the relay was found again but the request itself got no
// answer. Exchange turns that into one more full try, and a second recovery becomes a failure with
// a message, which keeps the routine from looping.
TEST_F(LadLinkTest, RecoveredExchangeSendsAgainOnce)
{
    EndWaitsOnSilence(relay);
    OpenPty();
    // The relay sits at station 5; the user adopts it. The buffer held no answer
    // to the request: Exchange sends it again, to station 5, and gets one.
    relay.Update([](fakerelay::RelayState& s) { s.station = 5; });
    ui.confirmAnswer = true;
    Load(Request(1, "MR", 10));
    EXPECT_EQ(proto.Exchange(frame, 3, reply), TRANSACT_OK);
    EXPECT_EQ(Reply(7), std::string("\x02#05KMR"));
    const auto frames = relay.Frames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().substr(0, 7), std::string("\x02?05KMR"));
    // Three requests went unanswered at station 1, and the fourth was answered at station 5.
    EXPECT_EQ(relay.FrameCount("MR"), 4);

    // Recovered twice (the relay answers only the identification): a failure, told.
    relay.ClearFrames();
    ui.messages.clear();
    relay.SetResponder("MR", [](const std::string&) { return std::string(); });
    EXPECT_EQ(proto.Exchange(frame, 3, reply), TRANSACT_FAILED);
    EXPECT_EQ(relay.FrameCount("MR"), 6);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Communication Error!!!");
}

// With the search mode on, silence starts a station search over the view's first and last number
// in place of an identification. Even a successful search returns TRANSACT_FAILED, because the
// request was never answered; the caller must send it again.
TEST_F(LadLinkTest, StationSearchMode)
{
    EndWaitsOnSilence(relay);
    for (int found : {7, -1}) {
        SCOPED_TRACE(found);
        g_LinkPort.Close();
        relay.Stop();
        OpenPty();
        lad::g_IdSearchMode = 1;
        view.SetIdSearchFirst(3);
        view.SetIdSearchLast(9);
        ui.searches.clear();
        ui.searchResult = found;
        relay.QueueFault(MakeFault(Fault::NoReply), -1);
        Load(Request(1, "MR", 10));
        EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED);
        ASSERT_EQ(ui.searches.size(), 1u);
        EXPECT_EQ(ui.searches[0], std::make_pair(3, 9));
        EXPECT_EQ(relay.FrameCount("IR"), 0) << "no identification in search mode";
        // A found station is adopted by the document and the link holder, and the link is left
        // open with timer 6 running. A result of -1 closes the port and sets the lost flag.
        if (found >= 0) {
            EXPECT_EQ(view.GetDocStationId(), 7);
            EXPECT_EQ(LinkHolder().Station(), 7);
            EXPECT_EQ(view.LinkOpen(), 1);
            EXPECT_TRUE(view.IsLinkTimerSet(6));
            EXPECT_TRUE(g_LinkPort.IsOpen());
        } else {
            EXPECT_EQ(view.LinkOpen(), 0);
            EXPECT_FALSE(g_LinkPort.IsOpen());
            EXPECT_EQ(lad::g_bLinkLost, 1);
        }
        EXPECT_TRUE(ui.messages.empty());
        relay.ClearFaults();
        relay.ClearFrames();
        // The first round adopted station 7; the next one starts from station 1 again.
        view.SetDocStationId(1);
    }
    // With the link already closed the search is not run.
    ui.searches.clear();
    // The search mode is still on here, so the empty search list comes from the closed link alone.
    view.SetLinkOpen(0);
    relay.QueueFault(MakeFault(Fault::NoReply), -1);
    Load(Request(1, "MR", 10));
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED);
    EXPECT_TRUE(ui.searches.empty());
}

// These two kinds of request are sent once and then given up quietly: no second try, no
// identification, no message, and the link stays open. The results differ, though: the online
// value is TRANSACT_SKIPPED, the panel write TRANSACT_FAILED.
TEST_F(LadLinkTest, NoRetryForOnlineValuesAndPanelWrites)
{
    EndWaitsOnSilence(relay);
    OpenPty();
    const struct {
        const char* name;
        std::string request;
        int index;
        int online;
        int result;
        const char* letters;
    } cases[] = {
        {"online current value", Request(1, "BRR01", 13), 42, 1, TRANSACT_SKIPPED, "BR"},
        {"front-panel parameter write", Request(1, "PWT01", 18), 51, 0, TRANSACT_FAILED, "PW"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        relay.ClearFrames();
        ui.messages.clear();
        view.SetOnline(c.online);
        // Just one fault is queued, so a second try would be answered. The frame count of 1 and
        // the failed result together show that none was made.
        relay.QueueFault(MakeFault(Fault::NoReply), 1);
        Load(c.request);
        EXPECT_EQ(proto.Transact(frame, c.index, reply), c.result);
        EXPECT_EQ(relay.FrameCount(c.letters), 1);
        EXPECT_EQ(relay.FrameCount("IR"), 0);
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(view.LinkOpen(), 1);
        relay.ClearFaults();
    }
    view.SetOnline(0);
}

// The reply length is not known before the reply comes. The usual length is tried first; a longer
// reply fails there and is asked for a second time at the long length, hence two frames for the
// long forms and one for the others.
TEST_F(LadLinkTest, CurrentValueLengthIsChosenFromTheReply)
{
    OpenPty();
    view.SetOnline(1);
    // Counter value: 19 bytes normally, 23 in the long form; PWM value: 22 or 24.
    const struct {
        const char* letters;
        int index;
        int dataLength; // bytes between the echoed letters and the checksum
        int frames;     // requests the relay receives
    } cases[] = {
        {"BRC01", 135, 9, 1},
        {"BRC01", 135, 13, 2},
        {"BRP01", 138, 12, 1},
        {"BRP01", 138, 14, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letters) + " " + std::to_string(c.dataLength));
        relay.ClearFrames();
        const int n = c.dataLength;
        // The answer is built from the request: station and 'K' from offset 2, two letters from
        // offset 5, then n digits, to which Finish adds two check digits and 0x03. The whole is 7
        // + n + 3 bytes, so 9 digits give 19 and 13 give 23.
        relay.SetResponder(std::string(c.letters, 3), [n](const std::string& f) {
            return fakerelay::Finish(std::string("\x02#") + f.substr(2, 3) + f.substr(5, 2) + std::string(std::size_t(n), '4'));
        });
        Load(Request(1, c.letters, 13));
        EXPECT_EQ(proto.Transact(frame, c.index, reply), TRANSACT_OK);
        EXPECT_EQ(relay.FrameCount(std::string(c.letters, 3)), c.frames);
        EXPECT_EQ(reply[7 + n + 2], 0x03);
        relay.SetResponder(std::string(c.letters, 3), nullptr);
    }
    // Firmware 2.5 and older: the caller asks for the long form (20 bytes); a
    // 16-byte reply is checked at its own length, nothing is sent again.
    view.SetFirmware(2.5f);
    // Here 6 digits make 7 + 6 + 3 = 16 bytes and 10 digits make 20. Both must pass at the first
    // request.
    for (int dataLength : {6, 10}) {
        SCOPED_TRACE(dataLength);
        relay.ClearFrames();
        // Without this, bytes of the previous case's reply would remain in the buffer behind a
        // shorter one.
        std::memset(reply, 0, sizeof reply);
        relay.SetResponder("BRC", [dataLength](const std::string& f) {
            return fakerelay::Finish(std::string("\x02#") + f.substr(2, 3) + "BR" + std::string(std::size_t(dataLength), '1'));
        });
        Load(Request(1, "BRC01", 13));
        EXPECT_EQ(proto.Transact(frame, 41, reply), TRANSACT_OK);
        EXPECT_EQ(relay.FrameCount("BRC"), 1);
    }
    EXPECT_TRUE(LockFree());
    view.SetOnline(0);
}

// A counter in mode '8' answers with 37 bytes in place of 28. The byte that tells the mode depends
// on the firmware: offset 11 above 2.5, offset 16 at 2.5. Exactly 2.5 belongs to the older kind,
// and the value has an exact float form, so the comparison at the limit is reliable.
TEST_F(LadLinkTest, ParameterReplyLengthIsChosenFromTheReply)
{
    OpenPty();
    const struct {
        const char* name;
        float firmware;
        int index;
        int modeByte; // where the counter mode '8' is
        int longLength;
    } cases[] = {
        {"counter, firmware above 2.5", 3.1f, 84, 11, 37},
        {"counter, firmware exactly 2.5", 2.5f, 84, 16, 37},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.SetFirmware(c.firmware);
        relay.ClearFrames();
        const int modeByte = c.modeByte, length = c.longLength;
        relay.SetResponder("FRC", [=](const std::string& f) {
            // The head takes 8 bytes and the end 3, so 37 - 11 = 26 zeros fill up the long reply
            // before the mode byte is set.
            std::string body = std::string("\x02#") + f.substr(2, 3) + "FRC" + std::string(std::size_t(length - 11), '0');
            body[std::size_t(modeByte)] = '8';
            return fakerelay::Finish(body);
        });
        Load(Request(1, "FRC01", 13));
        // The first reading takes the short length and fails its check; the
        // next attempt reads the long form. The buffer still holds the previous
        // case's reply, whose tail would fit the sum: it must not be taken.
        EXPECT_EQ(proto.Transact(frame, c.index, reply), TRANSACT_OK);
        EXPECT_EQ(relay.FrameCount("FRC"), 2);
        EXPECT_EQ(reply[length - 1], 0x03);
    }
    // A mode '8' at the other generation's byte does not lengthen the reply.
    view.SetFirmware(2.5f);
    relay.ClearFrames();
    relay.SetResponder("FRC", [](const std::string& f) {
        // With 17 zeros the reply is 8 + 17 + 3 = 28 bytes, the short form. Firmware 2.5 does not
        // look for the mode at offset 11, so one request is enough.
        std::string body = std::string("\x02#") + f.substr(2, 3) + "FRC" + std::string(17, '0');
        body[11] = '8';
        return fakerelay::Finish(body);
    });
    Load(Request(1, "FRC01", 13));
    EXPECT_EQ(proto.Transact(frame, 84, reply), TRANSACT_OK);
    EXPECT_EQ(relay.FrameCount("FRC"), 1);
}

// Off the main thread the routine must not open a window. The refusal text is posted as
// WM_SHOW_LINK_MESSAGE instead, once for the three refusals.
TEST_F(LadLinkTest, WorkerThreadShowsNoDialog)
{
    OpenPty();
    relay.QueueFault(MakeFault(Fault::ErrorReply, '2'), 3);
    int result = -1;
    std::thread worker([&] {
        BYTE f[32] = {}, r[200] = {};
        const std::string req = Request(1, "MR", 10);
        std::memcpy(f, req.data(), req.size());
        result = proto.Transact(f, 3, r);
    });
    // The join has to come before the checks: it makes the result written by the worker visible to
    // this thread.
    worker.join();
    EXPECT_EQ(result, TRANSACT_FAILED);
    EXPECT_TRUE(ui.messages.empty()) << "no dialog from the worker";
    auto posts = ui.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].message, UINT(WM_SHOW_LINK_MESSAGE));
    EXPECT_EQ(posts[0].text, "Run mode and command disable");

    // Another station on the worker: no question is asked; the link goes down.
    relay.Update([](fakerelay::RelayState& s) { s.station = 5; });
    std::thread worker2([&] {
        BYTE f[32] = {}, r[200] = {};
        const std::string req = Request(1, "MR", 10);
        std::memcpy(f, req.data(), req.size());
        result = proto.Transact(f, 3, r);
    });
    worker2.join();
    EXPECT_EQ(result, TRANSACT_FAILED);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(view.LinkOpen(), 0);
}

// IdentifyModule returns 1 or 0 and makes up to three attempts. A short reply, a bad checksum and
// the refusal 'A' are tried again, and 'A' shows its text at each attempt; the refusal '3' ends it
// after the first frame.
TEST_F(LadLinkTest, IdentifyModule)
{
    OpenPty();
    EndWaitsOnSilence(relay);
    const struct {
        const char* name;
        Fault fault;
        int times;
        int result;
        int frames;
        std::vector<std::string> messages;
    } cases[] = {
        {"answers", MakeFault(Fault::None), 0, 1, 1, {}},
        {"edition refused", MakeFault(Fault::ErrorReply, 'A'), -1, 0, 3,
            {"Brand ID error", "Brand ID error", "Brand ID error"}},
        {"refused with a code", MakeFault(Fault::ErrorReply, '3'), 1, 0, 1, {"Secret mode and command disable"}},
        {"short reply", MakeFault(Fault::ShortReply), -1, 0, 3, {}},
        {"bad checksum", MakeFault(Fault::BadChecksum), -1, 0, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        relay.ClearFrames();
        relay.ClearFaults();
        ui.messages.clear();
        LinkHolder().SetDocStationId(9); // the identification goes to "01" all the same
        if (c.times)
            relay.QueueFault(c.fault, c.times);
        BYTE id[ID_REPLY_BUFFER];
        EXPECT_EQ(proto.IdentifyModule(id), c.result);
        EXPECT_EQ(relay.FrameCount("IR"), c.frames);
        EXPECT_EQ(ui.messages, c.messages);
        EXPECT_TRUE(LockFree());
        for (const auto& f : relay.Frames())
            EXPECT_EQ(f, std::string("\x02?01KIR88\x03"));
        // The buffer is not initialised, so it is read only after a success.
        if (c.result) {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(id), 9), std::string("\x02#01KIR01"));
        }
    }
}

// Both clock routines identify the relay first and then talk to the station it reported. The order
// of the fields differs between the structure and the frame: the structure starts with year,
// month, day and weekday, the frame with weekday and time, followed by year, month and day.
TEST_F(LadLinkTest, ClockExchanges)
{
    OpenPty();
    // The relay sits at station 12: "IR" finds it, the clock goes to 12.
    relay.Update([](fakerelay::RelayState& s) {
        s.station = 12;
        s.swn[0] = 0;
    });
    view.SetOnline(0);
    view.SetFirmware(2.5f); // no daylight-saving write
    SetLinkUi(&ui);
    ModuleClock = ModuleClockValues{26, 12, 13, 3, 12, 34, 56};
    proto.WriteClock();
    EXPECT_EQ(LinkHolder().Station(), 12);
    const auto frames = relay.Frames();
    ASSERT_EQ(frames.size(), 2u);
    // 02 '?' '1' '2' 'K' "BWR010" '3' "123456" "26" "12" "13": sum 1282, 0x02.
    EXPECT_EQ(frames[1], std::string("\x02?12KBWR0103123456261213") + "02\x03");
    auto st = relay.State();
    EXPECT_EQ(st.hour, 12);
    EXPECT_EQ(st.day, 13);

    // Newer firmware, not online: the daylight-saving settings follow.
    relay.ClearFrames();
    view.SetFirmware(3.1f);
    proto.WriteClock();
    EXPECT_EQ(relay.FrameCount("SWN"), 1);
    // Every frame after "IR" goes to the station the relay answered at.
    const auto newerFrames = relay.Frames();
    for (std::size_t i = 1; i < newerFrames.size(); ++i)
        EXPECT_EQ(newerFrames[i].substr(2, 2), "12") << newerFrames[i];

    // Read back.
    relay.Update([](fakerelay::RelayState& s) {
        s.weekday = 5;
        s.hour = 8;
        s.month = 7;
    });
    // The clock values are emptied first, so what is found afterwards was read from the relay. The
    // year 26 is the one written above; the other three were changed in the relay.
    ModuleClock = ModuleClockValues();
    proto.ReadClock();
    EXPECT_EQ(ModuleClock.weekday, 5);
    EXPECT_EQ(ModuleClock.hour, 8);
    EXPECT_EQ(ModuleClock.month, 7);
    EXPECT_EQ(ModuleClock.year, 26);
}

} // namespace ladtransact
