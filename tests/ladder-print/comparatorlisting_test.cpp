// The printed parameter listing of the analog comparators shows, in every
// mode, the values that mode compares and no other: the reference where the
// mode compares with it (the band around Ay in mode 1, Ax with Ref in modes
// 4 to 7), Ay where it compares Ax with Ay (modes 1 to 3). The comparator's
// element page greys out the same.
#include "tests/ladder-print/ladprint_fixture.h"

#include <QFile>
#include <QRegularExpression>

using namespace ladprinttest;

namespace {

// What each mode compares, as the relay does it.
struct ModeValues {
    int mode;
    bool ref, ay;
};
constexpr ModeValues kModes[] = {
    {1, true, true},  {2, false, true}, {3, false, true}, {4, true, false},
    {5, true, false}, {6, true, false}, {7, true, false},
};

} // namespace

TEST_F(LadPrintTest, ComparatorListingShowsOnlyTheValuesEachModeCompares)
{
    BuildFixture(0);
    // G01 .. G07 in modes 1 .. 7, each with the reference 12.34 V, Ax the
    // constant 01.02 and Ay the constant 03.04, on rows of their own.
    for (const ModeValues& m : kModes) {
        const int row = 30 + m.mode;
        Row(row, "I03");
        char coil[5] = {'\x07', 'G', '0', char('0' + m.mode), 0};
        Coil(row, coil);
        ShowChangedProgram(*view, [&](CLadderProgram& prog) {
            BYTE* r = prog.Params.Record(PT_G, m.mode);
            r[1] = BYTE(m.mode << 4);
            r[2] = 0x12, r[3] = 0x34;
            r[4] = 0x02, r[6] = 0x01;
            r[5] = 0x04, r[7] = 0x03;
        });
    }
    ShowChangedProgram(*view, [&](CLadderProgram& prog) { prog.RecountUsage(); });
    view->PreparedPrintJob().Options.TextScreens = 0;
    RunPrint(ID_FILE_PRINT, Pdf("comparators"));
    ASSERT_FALSE(Pages("comparators").empty());

    const std::string text = testenv::OutputDir() + "/ladder-print-comparators.txt";
    const std::string cmd = "pdftotext -layout '" + pdf + "' '" + text + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    QFile file(QString::fromStdString(text));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString listing = QString::fromUtf8(file.readAll());
    for (const ModeValues& m : kModes) {
        SCOPED_TRACE(m.mode);
        // The comparator's line of the listing: its name, its mode, the values.
        const QRegularExpression line(QString("\\bG0%1 +%1:[^\\n]*").arg(m.mode));
        const QRegularExpressionMatch found = line.match(listing);
        ASSERT_TRUE(found.hasMatch());
        const QString values = found.captured(0);
        EXPECT_TRUE(values.contains("Ax:01.02")) << values.toStdString();
        EXPECT_EQ(values.contains("12.34V"), m.ref) << values.toStdString();
        EXPECT_EQ(values.contains("Ay:03.04"), m.ay) << values.toStdString();
    }
}
