// A program file names its relay model by the model code it stores. Opened in
// VLMLAD, the code is identified as a linked relay's code is, by the running
// edition's tables (KAV here): the document takes the identified model, that
// model's own code and the file's station number, and the status bar names
// the model. KAV maps a code it does not list to its first model.
#include "tests/ladder-app/lad_fixture.h"
#include "tests/ladder-file/vorbuilder.h"

namespace {

using ladtest::LadShellTest;

class LadFileModelTest : public LadShellTest {
protected:
    CRQ7LADDERDoc* Open(const std::string& bytes, const char* name)
    {
        const std::string path = Doc(name);
        testenv::WriteFile(path, bytes);
        fileAnswers = {CString(path.c_str())};
        Command(ID_FILE_OPEN);
        return OnlyDocument();
    }
};

TEST_F(LadFileModelTest, TheStoredModelCodeIsIdentifiedByTheEditionsTable)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(NewProgram(3), nullptr);
    const struct {
        int modelByte; // as stored: the code with bit 7 set
        int position;  // KAV's position of the code
        int code;      // the document's code afterwards: that position's own code
    } cases[] = {
        {0x88, 0, 0x08}, {0x80, 1, 0x00}, {0xC0, 2, 0x40}, {0x8A, 4, 0x0A}, {0x98, 7, 0x18},
        {0xB4, 15, 0x34}, {0xC2, 16, 0x42}, {0xF0, 18, 0x70}, {0xD8, 20, 0x58},
        // Codes KAV does not list: its first model, not the model the window had.
        {0x89, 0, 0x08}, {0x83, 0, 0x08}, {0xFF, 0, 0x08},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modelByte);
        // The window stands on another model than the file's before each open.
        ASSERT_NE(NewProgram(5), nullptr);
        vor::Options o;
        o.modelByte = c.modelByte;
        char name[32];
        std::snprintf(name, sizeof name, "model%d.vor", n++);
        CRQ7LADDERDoc* doc = Open(vor::BuildCurrent(o), name);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->m_nModelIndex, c.position);
        EXPECT_EQ(doc->m_nModelCode, c.code);
        EXPECT_EQ(doc->m_nStationId, 7) << "the file's station number";
        EXPECT_EQ(View()->ModelListIndex(), c.position);
        ASSERT_LT(std::size_t(c.position), doc->m_pModelCatalogue.size());
        EXPECT_EQ(frame->PaneText(4), " Model:" + doc->m_pModelCatalogue[std::size_t(c.position)].Mode);
    }
}

// A file of the compact layout (version 22) goes through the same
// identification and keeps the window's station number (it stores none).
TEST_F(LadFileModelTest, ACompactFileIsIdentifiedTheSameWay)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(NewProgram(2), nullptr);
    const int station = OnlyDocument()->m_nStationId;
    for (const auto& c : {std::pair<int, int>{0x90, 8}, {0x85, 0}}) {
        ASSERT_NE(NewProgram(2), nullptr);
        vor::Options o;
        o.version = 22;
        o.modelByte = c.first;
        CRQ7LADDERDoc* doc = Open(vor::BuildCompact(o), c.first == 0x90 ? "old10.vor" : "old05.vor");
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->m_nModelIndex, c.second) << std::hex << c.first;
        EXPECT_EQ(doc->m_nModelCode, c.second == 8 ? 0x10 : 0x08);
        EXPECT_EQ(doc->m_nStationId, station);
        EXPECT_EQ(frame->PaneText(4), " Model:" + doc->m_pModelCatalogue[std::size_t(c.second)].Mode);
    }
}

} // namespace
