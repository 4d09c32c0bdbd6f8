// Closing the main window of a single-document program. Its frame is the
// frame of its one document: closing the documents destroys the frame (which
// deletes itself), and whatever runs after that must not touch it again. The
// program then ends with status 0 and keeps its recent-file list.
#include "tests/platform-gui/demo_app.h"
#include "tests/harness/runtoend.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>

namespace sdiclose {

using demo::CSketchDoc;
using demo::CSketchView;

// The byte a deleted frame's memory is filled with.
constexpr unsigned char kDeadFill = 0xA5;

// How many frames one test may make.
constexpr std::size_t kFramesPerTest = 4;

// A main frame whose memory, once deleted, is filled with kDeadFill and kept
// until the test ends: a routine that still uses the frame after it deleted
// itself reads the fill (a window pointer that is not null, a table of
// virtual routines that is no table) and fails at once, instead of reading
// whatever the allocator happened to leave there. The frames live in a place
// of their own, handed out in turn and taken back only between tests.
class CKeptFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CKeptFrame)
public:
    static int s_destroyed;

    ~CKeptFrame() override { ++s_destroyed; }
    static void* operator new(std::size_t n)
    {
        if (n > sizeof(Slot) || s_used == kFramesPerTest)
            throw std::bad_alloc();
        return s_slots[s_used++].bytes;
    }
    static void operator delete(void* p, std::size_t n) { std::memset(p, kDeadFill, n); }
    // Between tests: every frame's place may be handed out again.
    static void Reset()
    {
        s_used = 0;
        s_destroyed = 0;
    }

private:
    struct Slot {
        alignas(std::max_align_t) unsigned char bytes[sizeof(CFrameWnd) + 256];
    };
    static Slot s_slots[kFramesPerTest];
    static std::size_t s_used;
};

IMPLEMENT_DYNCREATE(CKeptFrame, CFrameWnd)
int CKeptFrame::s_destroyed = 0;
CKeptFrame::Slot CKeptFrame::s_slots[kFramesPerTest];
std::size_t CKeptFrame::s_used = 0;

class CSdiApp : public CWinApp {
public:
    CSdiApp() : CWinApp("SdiDemo") {}
    BOOL InitInstance() override
    {
        m_hRes = LoadLibrary(demo::LibraryPath().c_str());
        if (!m_hRes)
            return FALSE;
        AfxSetResourceHandle(m_hRes);
        SetRegistryKey("KAV");
        LoadStdProfileSettings(4);
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CSketchDoc), RUNTIME_CLASS(CKeptFrame),
                                              RUNTIME_CLASS(CSketchView)));
        OnFileNew();
        return m_pMainWnd != nullptr;
    }
    int ExitInstance() override
    {
        if (m_hRes) {
            if (AfxGetResourceHandle() == m_hRes)
                AfxSetResourceHandle(nullptr);
            FreeLibrary(m_hRes);
            m_hRes = nullptr;
        }
        return CWinApp::ExitInstance();
    }
    HINSTANCE m_hRes = nullptr;
};

class SdiCloseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<CSdiApp>();
        ASSERT_TRUE(app->InitInstance()) << "resource library at " << demo::LibraryPath();
        frame = dynamic_cast<CKeptFrame*>(app->m_pMainWnd);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->GetWidget()));
        vlm::SetModalHook([this](vlm::ModalRequest& r) {
            ++questions;
            return r.kind == vlm::ModalRequest::MessageBox ? messageAnswer : IDCANCEL;
        });
    }
    void TearDown() override
    {
        vlm::SetModalHook({});
        if (app && app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        vlm::PumpMessages(0);
        app.reset();
        CKeptFrame::Reset();
    }

    // Runs the program's message loop as its main does; what Run returned.
    int RunToEnd() { return runtoend::RunToEnd(*app); }

    CSketchDoc* Doc() const
    {
        POSITION pos = app->GetFirstDocTemplatePosition();
        CDocTemplate* t = app->GetNextDocTemplate(pos);
        POSITION d = t->GetFirstDocPosition();
        return d ? dynamic_cast<CSketchDoc*>(t->GetNextDoc(d)) : nullptr;
    }

    std::unique_ptr<CSdiApp> app;
    CKeptFrame* frame = nullptr;
    int messageAnswer = IDNO;
    int questions = 0;
};

struct CloseWay {
    const char* tag;
    std::function<void(CFrameWnd*)> close;
};

void PrintTo(const CloseWay& way, std::ostream* os)
{
    *os << way.tag;
}

const CloseWay kCloseWays[] = {
    {"CloseMessage", [](CFrameWnd* f) { f->SendMessage(WM_CLOSE); }},
    {"FileExit", [](CFrameWnd* f) { f->SendMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0); }},
    {"DesktopCloseRequest", [](CFrameWnd* f) { f->GetWidget()->close(); }},
};

class SdiCloseWays : public SdiCloseTest, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(SdiCloseWays, DestroyTheFrameOnceAndEndTheProgramWithStatusZero)
{
    GetParam().close(frame);
    EXPECT_EQ(CKeptFrame::s_destroyed, 1);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(app->GetOpenDocumentCount(), 0);
    EXPECT_EQ(RunToEnd(), 0);
}

INSTANTIATE_TEST_SUITE_P(Closing, SdiCloseWays, ::testing::ValuesIn(kCloseWays),
                         [](const ::testing::TestParamInfo<CloseWay>& info) { return std::string(info.param.tag); });

TEST_F(SdiCloseTest, AModifiedDocumentAnsweredNoIsLetGoAndCancelKeepsTheWindow)
{
    CSketchDoc* doc = Doc();
    ASSERT_NE(doc, nullptr);
    doc->AddPoint(CPoint(3, 4));

    messageAnswer = IDCANCEL;
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(CKeptFrame::s_destroyed, 0);
    EXPECT_EQ(app->m_pMainWnd, frame);
    EXPECT_TRUE(frame->GetSafeHwnd());

    messageAnswer = IDNO;
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(CKeptFrame::s_destroyed, 1);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    EXPECT_EQ(RunToEnd(), 0);
}

TEST_F(SdiCloseTest, TheRecentFileListIsWrittenAtTheEndAndReadAtTheNextStart)
{
    const CString file = "/somewhere/sketch one.vfb";
    app->AddToRecentFileList(file);
    frame->SendMessage(WM_CLOSE);
    ASSERT_EQ(RunToEnd(), 0);
    TearDown();

    SetUp();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(app->m_pRecentFileList, nullptr);
    EXPECT_EQ((*app->m_pRecentFileList)[0], file);
}

} // namespace sdiclose
