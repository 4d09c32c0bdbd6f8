// The transaction routine against the fake relay on a pseudo-terminal,
// through libPortKit.so: replies, attempts, error texts, reply-length
// re-choice, recovery, monitoring and the clock and settings exchanges.
#include "tests/fbd-link/linktest.h"
#include "tests/relay/silentrelay.h"

#include <cstring>
#include <thread>

using fakerelay::Fault;

namespace {
// The defaults leave `code` and `delayMs` to the kinds that read them here: `ErrorReply` is given
// a code, `Delay` a time. The other kinds are queued by kind alone.
Fault MakeFault(Fault::Kind kind, char code = '1', int delayMs = 0)
{
    Fault f;
    f.kind = kind;
    f.code = code;
    f.delayMs = delayMs;
    return f;
}
} // namespace

// Sets up a relay state whose digits can be recognised in the reply, then checks the raw bytes,
// the request the relay saw and what the view makes of the reply.
TEST_F(LinkTest, StatusRequestGetsItsReply)
{
    OpenPty();
    relay.Update([](fakerelay::RelayState& s) {
        s.running = true;
        s.fwMajor = 2;
        s.fwMinor = 6;
        s.modelCode = 0x4A;
    });
    proto.BuildReadStatusFrame(frame);
    ASSERT_EQ(proto.Transact(frame, 3, reply), TRANSACT_OK);
    // Thirteen characters, two of checksum and the ETX make the 16 bytes. Firmware 2.6 arrives as
    // "26" and model code 0x4A as the hex digits "4A".
    EXPECT_EQ(Reply(16), fakerelay::Finish("\x02#01KMR1264A0"));
    // Asserted, not expected, because the next line indexes the first frame.
    ASSERT_EQ(relay.Frames().size(), 1u);
    EXPECT_EQ(relay.Frames()[0], Frame(10));
    ASSERT_TRUE(view.ApplyStatusReply(reply));
    EXPECT_EQ(view.FirmwareText(), "2.6");
    EXPECT_TRUE(ui.messages.empty());
}

// Follows one unanswered request through the whole failure path: three sends, three tries at
// identification, then the link closed, its timer stopped and the error handed to the main window
// as a posted message.
TEST_F(LinkTest, SilenceMeansThreeAttemptsThenTheErrorText)
{
    EndWaitsOnSilence(relay);
    OpenPty();
    // The count of -1 keeps the relay silent for the identification too. A count of 3 would be
    // used up by the status requests, and the identification would then be answered.
    relay.QueueFault(MakeFault(Fault::NoReply), -1);
    // Timer 6 is set beforehand so that its absence afterwards shows that closing the link stopped
    // it.
    view.LinkSetTimer(6, 400);
    proto.BuildReadStatusFrame(frame);
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED);
    EXPECT_EQ(relay.FrameCount("MR"), 3);
    EXPECT_EQ(relay.FrameCount("IR"), 3) << "identification tried";
    // Nothing answered: the link is closed and the main window is told.
    EXPECT_EQ(view.LinkOpen(), 0);
    EXPECT_FALSE(g_LinkPort.IsOpen());
    EXPECT_FALSE(view.IsLinkTimerSet(6));
    auto posts = ui.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].message, UINT(WM_SHOW_LINK_MESSAGE));
    EXPECT_EQ(posts[0].text, "Communication Error!!!");
}

// Sends the same status request once per code and compares the one message shown. The texts are
// matched character by character, so their spelling and the trailing blank of code '7' are part of
// what is checked.
TEST_F(LinkTest, EachRelayErrorCodeShowsItsText)
{
    OpenPty();
    const struct {
        char code;
        const char* text;
    } cases[] = {
        {'1', "Frame error ( no STX, EXT, CSM error, CMD error)"},
        {'2', "Run mode and command disable"},
        {'3', "Secret mode and command disable"},
        {'4', "Data value over range"},
        {'5', "VLM system ROM error"},
        {'6', "VLM RTC not exist, can't operate RTC"},
        {'7', "VLM the other error "},
        {'8', "Commands do not match VLM edit mode"},
        {'9', "ID Number error"},
        {'A', "Brand ID error"},
        {'Z', "Communication Error!!!"},
    };
    // 'Z' stands for a code outside the known ones: it falls back to the general communication
    // error.
    for (auto& c : cases) {
        ui.messages.clear();
        relay.ClearFrames();
        // Three faults match the three attempts, so each case uses up its own and the next code
        // starts with an empty queue.
        relay.QueueFault(MakeFault(Fault::ErrorReply, c.code), 3);
        proto.BuildReadStatusFrame(frame);
        EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED) << c.code;
        EXPECT_EQ(relay.FrameCount("MR"), 3) << "an error reply is retried like a missing one";
        ASSERT_EQ(ui.messages.size(), 1u) << c.code;
        EXPECT_EQ(ui.messages[0], c.text) << c.code;
        // The relay did answer, if with an error, so the port stays open, unlike after silence.
        EXPECT_EQ(g_LinkPort.IsOpen(), true);
    }
}

// A relay error during a transfer has to end the transfer itself: the writing flag and timer 12
// are set by hand here, and both must be gone after the failed exchange.
TEST_F(LinkTest, AnErrorReplyStopsTheRunningTransfer)
{
    OpenPty();
    view.SetWriting(1);
    view.LinkSetTimer(12, 400);
    relay.QueueFault(MakeFault(Fault::ErrorReply, '2'), 3);
    proto.BuildClearFrame(frame);
    EXPECT_EQ(proto.Transact(frame, 4, reply), TRANSACT_FAILED);
    EXPECT_EQ(view.Writing(), 0);
    EXPECT_FALSE(view.IsLinkTimerSet(12));
}

// Each kind of damage is queued for one reply, so the first attempt fails and the second succeeds.
// Two "MR" frames therefore prove that the damaged reply was refused, and an intact buffer that
// the good one replaced it.
TEST_F(LinkTest, DamagedRepliesAreRetried)
{
    OpenPty();
    for (Fault::Kind kind : {Fault::BadChecksum, Fault::ShortReply, Fault::OtherStation, Fault::Garbage}) {
        relay.ClearFrames();
        relay.QueueFault(MakeFault(kind), 1);
        proto.BuildReadStatusFrame(frame);
        EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_OK) << kind;
        EXPECT_EQ(relay.FrameCount("MR"), 2) << kind;
        EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 16));
        // The second station digit: after `OtherStation` the buffer must hold the reply of station
        // 01, not the foreign one.
        EXPECT_EQ(reply[3], '1');
    }
    // A slow reply within the link's read time is taken at once.
    relay.ClearFrames();
    // A reply given up too early would show as a second "MR" frame below.
    relay.QueueFault(MakeFault(Fault::Delay, '1', 60), 1);
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_OK);
    EXPECT_EQ(relay.FrameCount("MR"), 1);
    EXPECT_TRUE(ui.messages.empty());
}

// Checksum digits count as wrong in lower case. The fault needs a letter to act on, so the test
// first looks for a status reply that has one.
TEST_F(LinkTest, LowerCaseChecksumFailsEveryAttempt)
{
    OpenPty();
    // Pick a model code whose status reply has a letter in its checksum.
    proto.BuildReadStatusFrame(frame);
    std::string request = Frame(10);
    // Asks the fake relay directly, without the link. Bytes 13 and 14 of the 16-byte reply are the
    // checksum digits, and in ASCII the letters lie above '9', so either test finds a letter. A
    // checksum of two decimal digits would look the same in lower case, and the attempts would
    // succeed.
    for (int model = 0; model < 256; ++model) {
        relay.Update([model](fakerelay::RelayState& s) { s.modelCode = model; });
        std::string r = relay.Answer(request);
        if (r[13] >= 'A' || r[14] >= 'A')
            break;
    }
    relay.QueueFault(MakeFault(Fault::LowerChecksum), 3);
    relay.QueueFault(MakeFault(Fault::NoReply), 3); // the identification gets nothing either
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED);
    EXPECT_EQ(relay.FrameCount("MR"), 3);
}

// Three block replies, one longer than expected, one shorter and one of the older generation. The
// number of "DRB" frames tells whether the length had to be chosen again: two when the reply was
// longer, one when it was shorter.
TEST_F(LinkTest, BlockReadReChoosesTheReplyLength)
{
    OpenPty();
    // A timer block of the current generation: 38 bytes, where 28 are expected.
    std::string data = "B007" "1T" + std::string(22, '0');
    relay.Update([&](fakerelay::RelayState& s) { s.blocks[7] = data; });
    proto.BuildReadBlock3Frame(frame, 7);
    ASSERT_EQ(proto.Transact(frame, 97, reply), TRANSACT_OK);
    EXPECT_EQ(relay.FrameCount("DRB"), 2) << "sent again, expecting the longer form";
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 38));
    EXPECT_EQ(Reply(38).substr(7, 28), data);

    // A group 1 block whose reply ends at byte 23: shorter than expected, taken at once.
    relay.ClearFrames();
    // Data of 4 + 2 + 8 = 14 characters plus 10 of frame gives 24 bytes, so the ETX is at index
    // 23.
    std::string shortData = "B008" "1R" + std::string(8, '0');
    relay.Update([&](fakerelay::RelayState& s) { s.blocks[8] = shortData; });
    proto.BuildReadBlock3Frame(frame, 8);
    ASSERT_EQ(proto.Transact(frame, 97, reply), TRANSACT_OK);
    EXPECT_EQ(relay.FrameCount("DRB"), 1);
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 24));

    // The older generation: a timer (31 bytes) where a plain block (24) is expected.
    relay.ClearFrames();
    view.SetFirmware(2.5f);
    // The older form numbers a block with two digits, not three: 3 + 2 + 16 = 21 characters of
    // data, plus 10 of frame, are the 31 bytes checked below.
    std::string oldData = "B09" "1T" + std::string(16, '0');
    relay.Update([&](fakerelay::RelayState& s) { s.blocks[9] = oldData; });
    proto.BuildReadBlockFrame(frame, 9);
    ASSERT_EQ(proto.Transact(frame, 8, reply), TRANSACT_OK);
    EXPECT_EQ(relay.FrameCount("DRB"), 2);
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 31));
}

// Block 12 is not stored in the relay by this test, so the read gets the reply for an empty block.
// That has a result of its own, distinct from success and failure, and is final at the first
// intact reply.
TEST_F(LinkTest, EmptyBlockIsReportedOnlyWhenItsReplyIsIntact)
{
    OpenPty();
    proto.BuildReadBlock3Frame(frame, 12);
    EXPECT_EQ(proto.Transact(frame, 97, reply), TRANSACT_EMPTY_BLOCK);
    EXPECT_EQ(relay.FrameCount("DRB"), 1);

    relay.ClearFrames();
    // One damaged reply, then a good one: the result is the same, but it takes a second request to
    // reach it.
    relay.QueueFault(MakeFault(Fault::BadChecksum), 1);
    EXPECT_EQ(proto.Transact(frame, 97, reply), TRANSACT_EMPTY_BLOCK);
    EXPECT_EQ(relay.FrameCount("DRB"), 2) << "a damaged empty-block reply is not believed";
}

// This command is sent once and fails silently: no retry, no identification, no message and no
// post.
TEST_F(LinkTest, FailedPwRecordIsNotRetriedAndShowsNothing)
{
    EndWaitsOnSilence(relay);
    OpenPty();
    CModuleProtocol::WriteHead(frame);
    std::memcpy(frame + 5, "PWAQ01000000000", 15);
    // The length comes from the table at the same index, 114, that is passed to `Transact`, so the
    // checksum lands where the routine expects the frame to end.
    CModuleProtocol::AppendChecksum(frame, RequestLengths[114]);
    // Silence without end, so that a retry or an identification would show in the counts below.
    relay.QueueFault(MakeFault(Fault::NoReply), -1);
    EXPECT_EQ(proto.Transact(frame, 114, reply), TRANSACT_FAILED);
    EXPECT_EQ(relay.FrameCount("PW"), 1);
    EXPECT_EQ(relay.FrameCount("IR"), 0);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.Posts().empty());
}

// While online, a value read does not retry an unusable reply: it returns a result of its own and
// leaves the received bytes for the caller to judge.
TEST_F(LinkTest, ValueReadWhileOnlineHandsOverWhatArrived)
{
    OpenPty();
    view.SetOnline(1);
    relay.QueueFault(MakeFault(Fault::Garbage), 1);
    BYTE f[16];
    CModuleProtocol::WriteHead(f);
    std::memcpy(f + 5, "BRR01", 5);
    // The 13 bytes are five of head, five of command and three for checksum and ETX.
    CModuleProtocol::AppendChecksum(f, 13);
    EXPECT_EQ(proto.Transact(f, 42, reply), TRANSACT_RAW_ONLINE);
    EXPECT_EQ(relay.FrameCount("BRR01"), 1) << "one attempt only";
    // A proper reply would start with the byte 0x02 here.
    EXPECT_EQ(reply[0], 'G') << "the bytes that arrived";
    EXPECT_TRUE(ui.Posts().empty());
    EXPECT_TRUE(ui.messages.empty());
}

// While monitoring, a failure must not stop the program with a dialog. It marks the link as lost
// and leaves the rest to the main window through two posts, the one that stops monitoring first,
// then the text.
TEST_F(LinkTest, MonitoringFailurePostsTwoMessagesAndOpensNoDialog)
{
    OpenPty();
    view.SetOnline(1);
    relay.QueueFault(MakeFault(Fault::ErrorReply, '5'), -1);
    proto.BuildReadStatusFrame(frame);
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED);
    EXPECT_EQ(view.LinkLost(), 1);
    auto posts = ui.Posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].message, UINT(WM_STOP_MONITOR));
    EXPECT_EQ(posts[1].message, UINT(WM_SHOW_LINK_MESSAGE));
    EXPECT_EQ(posts[1].text, "Communication Error!!!");
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(relay.FrameCount("IR"), 0);
}

// What forbids a dialog is the calling thread, not just the online flag: with the flag already
// off, a failure on a worker must still post its messages and skip the identification, which could
// ask a question.
TEST_F(LinkTest, WorkerThreadNeverOpensADialog)
{
    OpenPty();
    // Monitoring was just switched off while the worker's poll runs.
    view.SetOnline(0);
    relay.Update([](fakerelay::RelayState& s) { s.station = 5; }); // the relay no longer answers station 1
    int result = -1;
    // The worker has its own protocol object and buffers and shares just `result` with the test.
    // `join` makes that value safe to read and keeps the captured local alive until the thread has
    // ended.
    std::thread worker([&] {
        BYTE f[16], r[128];
        CModuleProtocol p;
        p.BuildReadStatusFrame(f);
        result = p.Transact(f, 3, r);
    });
    worker.join();
    EXPECT_EQ(result, TRANSACT_FAILED);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(relay.FrameCount("IR"), 0);
    auto posts = ui.Posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].message, UINT(WM_STOP_MONITOR));
}

// The relay is at station 5 and the document at 7, so the status requests go unanswered, while the
// identification, which is answered at any station, finds the difference and asks about it.
// Accepting moves both link and document to 5.
TEST_F(LinkTest, IdentificationOffersTheRelaysStation)
{
    OpenPty();
    EndWaitsOnSilence(relay); // the other stations' requests go unanswered
    relay.Update([](fakerelay::RelayState& s) { s.station = 5; });
    view.SetDocStationId(7);
    view.LinkSetTimer(6, 400);
    ui.confirmAnswer = true;
    proto.BuildReadStatusFrame(frame);
    // Recovered means that the link works again, not that this request was answered: the caller
    // has to send it once more.
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_RECOVERED);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], "Do you want to replace PC software ID with the Module ID?");
    EXPECT_EQ(LinkHolder().Station(), 5);
    EXPECT_EQ(view.GetDocStationId(), 5);
    EXPECT_TRUE(view.IsLinkTimerSet(6));
    EXPECT_NE(reply[1], '#') << "no reply may be taken for an answer";

    // Exchange sends again, now to station 5, and gets the real reply.
    view.SetDocStationId(7);
    ui.questions.clear();
    proto.BuildReadStatusFrame(frame);
    EXPECT_EQ(proto.Exchange(frame, 3, reply), TRANSACT_OK);
    EXPECT_EQ(reply[2], '0');
    EXPECT_EQ(reply[3], '5');
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 16));
}

// The same mismatch with the question refused: the station stays at the document's 7, and the
// link, of no use with it, is closed.
TEST_F(LinkTest, IdentificationCancelledClosesTheLink)
{
    OpenPty();
    relay.Update([](fakerelay::RelayState& s) { s.station = 5; });
    view.SetDocStationId(7);
    ui.confirmAnswer = false;
    proto.BuildReadStatusFrame(frame);
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED);
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(view.LinkOpen(), 0);
    EXPECT_FALSE(g_LinkPort.IsOpen());
    EXPECT_EQ(LinkHolder().Station(), 7);
}

// Three lost replies use up the attempts, and the identification then finds the station already in
// use. With nothing to replace there is no question. `Transact` stops at recovered, while
// `Exchange` goes on to fetch the reply.
TEST_F(LinkTest, IdentificationOfTheSameStationAsksNothing)
{
    EndWaitsOnSilence(relay);
    OpenPty();
    relay.QueueFault(MakeFault(Fault::NoReply), 3); // three status requests lost, then the relay answers
    proto.BuildReadStatusFrame(frame);
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_RECOVERED);
    EXPECT_TRUE(ui.questions.empty());
    relay.QueueFault(MakeFault(Fault::NoReply), 3);
    EXPECT_EQ(proto.Exchange(frame, 3, reply), TRANSACT_OK);
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 16));
}

TEST_F(LinkTest, IdentificationWithDigitsThatAreNoStationClosesWithoutAQuestion)
{
    OpenPty();
    relay.Update([](fakerelay::RelayState& s) { s.station = 5; });
    // The head is echoed from the request and the checksum is right, so the reply passes as a
    // frame. It is refused for its station digits, "9A".
    relay.SetResponder("IR", [](const std::string& req) {
        return fakerelay::Finish(std::string("\x02#") + req.substr(2, 3) + "IR9A00");
    });
    view.SetDocStationId(7);
    proto.BuildReadStatusFrame(frame);
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED);
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_FALSE(g_LinkPort.IsOpen());
    EXPECT_EQ(view.LinkOpen(), 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Communication Error!!!");
}

// With the search switched on, it takes the place of the identification, so no "IR" is sent. Three
// cases follow: a station found, none found, and a request on the closed link.
TEST_F(LinkTest, StationSearchRecoversOrClosesTheLink)
{
    OpenPty();
    EndWaitsOnSilence(relay); // the other stations' requests go unanswered
    relay.Update([](fakerelay::RelayState& s) { s.station = 5; });
    g_bIdSearch = 1;
    view.SetIdSearchFirst(0);
    view.SetIdSearchLast(9);
    ui.searchResult = 5;
    proto.BuildReadStatusFrame(frame);
    // Failed even though the search found the relay: the station is corrected and the link stays
    // open, but this request has had no reply.
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED);
    ASSERT_EQ(ui.searches.size(), 1u);
    EXPECT_EQ(ui.searches[0], std::make_pair(0, 9));
    EXPECT_EQ(LinkHolder().Station(), 5);
    EXPECT_EQ(view.GetDocStationId(), 5);
    EXPECT_EQ(view.LinkOpen(), 1);
    EXPECT_TRUE(view.IsLinkTimerSet(6));
    EXPECT_EQ(relay.FrameCount("IR"), 0);

    // The link is now set to 5, so moving the relay to 8 makes it unreachable again, and -1 lets
    // the search find nothing.
    relay.Update([](fakerelay::RelayState& s) { s.station = 8; });
    ui.searchResult = -1;
    proto.BuildReadStatusFrame(frame);
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED);
    EXPECT_FALSE(g_LinkPort.IsOpen());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Communication Error!!!");

    // With the link closed, the search's own exchanges fail quietly.
    ui.messages.clear();
    EXPECT_EQ(proto.Transact(frame, 3, reply), TRANSACT_FAILED);
    // Still two: a closed link starts no further search, so a search that sends requests itself
    // cannot start another from within.
    EXPECT_EQ(ui.searches.size(), 2u);
    EXPECT_TRUE(ui.messages.empty());
}

// Each field is checked by itself: an hour out of range is dropped while the minute from the same
// reply is stored.
TEST_F(LinkTest, ReadClockStoresOnlyValuesInRange)
{
    OpenPty();
    ASSERT_NO_FATAL_FAILURE(proto.ReadClock());
    EXPECT_EQ(ModuleClock.hour, 12);
    EXPECT_EQ(ModuleClock.minute, 34);
    EXPECT_EQ(ModuleClock.day, 12);
    EXPECT_EQ(ModuleClock.weekday, 3);

    relay.Update([](fakerelay::RelayState& s) {
        s.hour = 25;
        s.minute = 7;
    });
    proto.ReadClock();
    EXPECT_EQ(ModuleClock.hour, 12) << "an hour of 25 keeps the previous one";
    EXPECT_EQ(ModuleClock.minute, 7);

    // ':' follows '9' in ASCII, so plain subtraction of '0' would give 10 and ":9" would read as
    // 109. The minute after it is "00" and is stored, which shows that the reply itself was
    // accepted.
    relay.SetResponder("BRR01", [](const std::string& req) {
        return fakerelay::Finish(std::string("\x02#") + req.substr(2, 3) + "BR03:90000261212");
    });
    proto.ReadClock();
    EXPECT_EQ(ModuleClock.hour, 12) << "':9' is no hour";
    EXPECT_EQ(ModuleClock.minute, 0);
}

// The clock write first asks the relay for its station and only then addresses it, so a document
// set to 7 still reaches the relay at 5. The settings frame follows, depending on the firmware.
TEST_F(LinkTest, WriteClockAddressesTheRelaysStation)
{
    OpenPty();
    relay.Update([](fakerelay::RelayState& s) { s.station = 5; });
    // IR is answered whatever the station; the clock frame must carry 05.
    LinkHolder().SetDocStationId(7);
    // The fields go out in another order than they are stored: {27, 3, 4, 2, 13, 14, 15} is sent
    // as 02 13 14 15 27 03 04, weekday and time before the date.
    ModuleClock = {27, 3, 4, 2, 13, 14, 15};
    for (int i = 0; i < 16; ++i)
        view.SetSettingValue(i, i % 10);
    proto.WriteClock();
    EXPECT_EQ(LinkHolder().Station(), 5);
    std::vector<std::string> frames = relay.Frames();
    // Guards the index below: the first frame is the identification, the second the clock.
    ASSERT_GE(frames.size(), 2u);
    // Every frame after "IR" goes to the station the relay answered at.
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].substr(2, 2), "05") << frames[i];
    EXPECT_EQ(frames[1].substr(0, 24), "\x02?05KBWR0102131415270304");
    auto st = relay.State();
    EXPECT_EQ(st.hour, 13);
    EXPECT_EQ(st.year, 27);
    EXPECT_EQ(st.day, 4);
    EXPECT_EQ(relay.FrameCount("SWN"), 1) << "firmware above 2.5, not monitoring";
    EXPECT_EQ(st.swn[9], 9);

    relay.ClearFrames();
    // 2.5 has an exact binary form, so this tests the limit itself without rounding.
    view.SetFirmware(2.5f);
    proto.WriteClock();
    EXPECT_EQ(relay.FrameCount("BWR010"), 1);
    EXPECT_EQ(relay.FrameCount("SWN"), 0) << "2.5 is not above 2.5";
}

// Gives the six settings that are read, 0 and 11 to 15, values different from one another, so that
// a digit taken from the wrong place would show.
TEST_F(LinkTest, ReadSrnFillsSixSettingValues)
{
    OpenPty();
    relay.Update([](fakerelay::RelayState& s) {
        const int v[16] = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 45, 6, 78, 12, 1};
        std::memcpy(s.swn, v, sizeof v);
    });
    ASSERT_NE(proto.ReadSRN(), 0);
    EXPECT_EQ(view.SettingValue(0), 3);
    EXPECT_EQ(view.SettingValue(11), 45);
    EXPECT_EQ(view.SettingValue(12), 6);
    EXPECT_EQ(view.SettingValue(13), 78);
    EXPECT_EQ(view.SettingValue(14), 12);
    EXPECT_EQ(view.SettingValue(15), 1);

    // The checksum is right but 'x' is no digit, so the reply is refused for its content.
    relay.SetResponder("SRN", [](const std::string& req) {
        return fakerelay::Finish(std::string("\x02#") + req.substr(2, 3) + "SRN" + std::string(17, '0') + "4x" +
            std::string(6, '0'));
    });
    // 99 differs from the 45 read before: finding it unchanged shows that the refused reply stored
    // nothing.
    view.SetSettingValue(11, 99);
    EXPECT_EQ(proto.ReadSRN(), 0) << "a reply that does not fit is a failed exchange";
    EXPECT_EQ(view.SettingValue(11), 99);
}

TEST_F(LinkTest, PwmSettingReadTakesEitherReplyForm)
{
    OpenPty();
    // "BRP01" is answered in 22 bytes or in the long form, told apart by byte 21.
    std::string form = "P011" "00100020"; // 22 bytes: 10 of frame, 12 of data
    // `form` is captured by reference, so assigning to it below changes what the relay answers
    // without a new responder.
    relay.SetResponder("BRP", [&](const std::string& req) {
        return fakerelay::Finish(std::string("\x02#") + req.substr(2, 3) + "BR" + form);
    });
    CModuleProtocol::WriteHead(frame);
    std::memcpy(frame + 5, "BRP01", 5);
    CModuleProtocol::AppendChecksum(frame, 13);
    EXPECT_EQ(proto.Transact(frame, 63, reply), TRANSACT_OK) << "the 22-byte form is a good reply";
    EXPECT_EQ(relay.FrameCount("BRP"), 1);
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 22));

    // The long form: two values of five digits end at byte 20, ETX at 23.
    relay.ClearFrames();
    form = "P011" "0001000002"; // 24 bytes
    EXPECT_EQ(proto.Transact(frame, 63, reply), TRANSACT_OK) << "the 24-byte form is taken at once";
    EXPECT_EQ(relay.FrameCount("BRP"), 1);
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 24));

    relay.ClearFrames();
    // Ten bytes of frame and 13 of data, a length between the other two: the reply has to be taken
    // by where its ETX stands, not by a list of two lengths.
    form = "P011" "000100002"; // 23 bytes
    EXPECT_EQ(proto.Transact(frame, 63, reply), TRANSACT_OK);
    EXPECT_EQ(relay.FrameCount("BRP"), 1);
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 23));

    // A long reply with a bad checksum is asked for again, then given up.
    relay.ClearFrames();
    relay.SetResponder("BRP", [&](const std::string& req) {
        std::string r = fakerelay::Finish(std::string("\x02#") + req.substr(2, 3) + "BR" + "P011" "0001000002");
        // In the 24-byte reply index 21 is the first checksum digit. The swap always changes it,
        // whatever it was.
        r[21] = r[21] == '0' ? '1' : '0';
        return r;
    });
    EXPECT_NE(proto.Transact(frame, 63, reply), TRANSACT_OK);
    EXPECT_EQ(relay.FrameCount("BRP"), 3);
}

// Five bytes of head, five of "ORP02", 40 of data and three of checksum and ETX make 53.
TEST_F(LinkTest, PwmCoilReplyEndsAtItsEtx)
{
    OpenPty();
    relay.SetResponder("ORP", [](const std::string& req) {
        return fakerelay::Finish(std::string("\x02#") + req.substr(2, 3) + "ORP02" + std::string(40, '1'));
    });
    proto.BuildReadCoilsFrame(frame, 118, 2);
    EXPECT_EQ(proto.Transact(frame, 118, reply), TRANSACT_OK);
    EXPECT_EQ(relay.FrameCount("ORP"), 1);
    EXPECT_TRUE(CModuleProtocol::IsFrameIntact(reply, 53));
}

TEST_F(LinkTest, BinaryLinkOfTheUpdateToolWaitsForTheWholeReply)
{
    // The whole reply is waited for however slowly the relay answers on a
    // busy machine: the wait ends when it is there, not at a time.
    constexpr std::uint32_t kAnsweredWaitMs = 60000;
    constexpr std::uint32_t kShortWaitMs = 30;
    constexpr std::uint32_t kUpdateToolBaud = 38400;
    // Opens the port itself, because this test needs its own speed and read time.
    ASSERT_TRUE(relay.StartPty());
    ASSERT_NE(
        g_LinkPort.InitComm(relay.DevicePath().c_str(), kUpdateToolBaud, 8, 0, 1.0f, kAnsweredWaitMs, 2048, 2048), 0);
    // A binary reply may hold 0x03 anywhere: it does not end the reply.
    relay.SetResponder("MR", [](const std::string&) { return std::string("\x02\x03\x05\x01\x03", 5); });
    proto.BuildReadStatusFrame(frame);
    // The reply holds 0x03 at index 1 and again at the end, so it is complete by the count of five
    // alone. Stopping at the first 0x03 would give two bytes.
    EXPECT_EQ(g_LinkPort.CommandSend(frame, 10, reply, 5), CSerial::SEND_OK);
    EXPECT_EQ(Reply(5), std::string("\x02\x03\x05\x01\x03", 5));
    // The sixth byte never comes, however long the wait.
    g_LinkPort.SetupReadTimer(kUpdateToolBaud, kShortWaitMs);
    EXPECT_EQ(g_LinkPort.CommandSend(frame, 10, reply, 6), CSerial::SEND_TIMEOUT) << "one byte short";
}
