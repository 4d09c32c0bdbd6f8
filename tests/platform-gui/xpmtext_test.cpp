// XPM pictures decoded from their text come out as Qt's own reader decodes
// them; text that cannot be handed over whole is refused, and the picture
// then goes through the reader.
#include "platform/gui/cursor.h"
#include "platform/gui/xpmtext.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace xpmtexttest {
namespace {

// What Qt's reader makes of the bytes, in one format for comparing.
QImage ReadersPicture(const std::string& text)
{
    QImage image;
    // Naming the format has Qt try its XPM reader on the bytes first, so the result is the
    // reference for the other decoder.
    image.loadFromData(QByteArray(text.data(), qsizetype(text.size())), "XPM");
    // A null image stays null, which is how callers see that the reader refused the text. The rest
    // become ARGB32 because images of different formats, such as a palette one and a 32-bit one,
    // do not compare equal.
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// A refusal comes back as a null image, so it fails the comparison with a picture that the reader
// did decode.
QImage OwnPicture(const std::string& text)
{
    QImage image;
    if (!vlm::DecodeXpmText(text, image))
        return QImage();
    return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(XpmTextTest, DecodesAsQtsReaderDoes)
{
    // The header gives columns, rows, colours and characters a pixel. In the first case "3 2 2 1"
    // is followed by two colour strings and two rows of three characters: ". ." is red,
    // transparent, red.
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"one character a pixel, a transparent colour",
         "/* XPM */\nstatic char *a[] = {\n\"3 2 2 1\",\n\"  c None\",\n\". c #FF0000\",\n\". .\",\n\" . \"};\n"},
        {"two characters a pixel, colour names, comments between the strings",
         "/* XPM */\nstatic const char * const b[] = {\n/* columns rows colors chars-per-pixel */\n"
         "\"2 2 3 2\",\n\"aa c red\",\n\"bb c gray50\",\n/* pixels */\n\"cc c #00FF00\",\n\"aabb\",\n\"ccaa\"\n};"},
        {"a hot spot in the header, a colour of other keys",
         "/* XPM */\nstatic char *c[]={\"2 1 2 1 0 0\",\"x c #000000 m black\",\"o c white\",\"xo\"};"},
        {"lower-case digits, a transparent colour named in lower case, tabs",
         "/* XPM */\nstatic char *d[] = {\"2 2 2 1\",\"a\tc\t#00ff7f\",\"b c none \",\"ab\",\"ba\"};"},
        {"a pixel of a character no colour names", "/* XPM */\nstatic char *e[] = {\"2 1 1 1\",\"a c #102030\",\"az\"};"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage expected = ReadersPicture(c.text);
        // Two null images compare equal, so without this check a text refused by both decoders
        // would pass.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(OwnPicture(c.text), expected);
    }
}

TEST(XpmTextTest, EveryPictureOfTheResourceLibrariesDecodesAsQtsReaderDoes)
{
    int pictures = 0;
    const std::filesystem::path root = std::filesystem::path(VLM_TEST_SOURCE_DIR) / ".." / "resources";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".xpm")
            continue;
        SCOPED_TRACE(entry.path().string());
        // Binary mode hands both decoders the file's bytes unchanged.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const QImage expected = ReadersPicture(text.str());
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(OwnPicture(text.str()), expected);
        ++pictures;
    }
    // A loop that found no pictures would pass without comparing anything; this makes such a run
    // fail.
    EXPECT_GT(pictures, 100);
}

TEST(XpmTextTest, TextItCannotHandOverWholeIsRefusedAndTheReaderHasIt)
{
    // Each text breaks one promise of the format. "2 1 3 1" asks for three colour strings and one
    // row, but only two strings follow. The huge colour count is the largest signed 64-bit value,
    // so adding the row count to it would overflow.
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"a row shorter than the header says", "static char *a[] = {\"3 2 1 1\",\". c #FF0000\",\"...\",\"..\"};"},
        {"fewer rows than the header says", "static char *a[] = {\"2 3 1 1\",\". c #FF0000\",\"..\",\"..\"};"},
        {"fewer colours than the header says", "static char *a[] = {\"2 1 3 1\",\". c #FF0000\",\"..\"};"},
        {"a colour count at the limit of its type",
         "static char *a[] = {\"2 1 9223372036854775807 1\",\". c #FF0000\",\"..\"};"},
        {"a header that is no header", "static char *a[] = {\"two by one\",\". c #FF0000\",\"..\"};"},
        {"a string with an escape", "static char *a[] = {\"2 1 1 1\",\". c #FF0000\",\".\\\".\"};"},
        {"a string that does not end", "static char *a[] = {\"2 1 1 1\",\". c #FF0000\",\"..};"},
        {"no array", "\"2 1 1 1\",\". c #FF0000\",\"..\""},
        {"an array that does not end", "static char *a[] = {\"1 1 1 1\",\". c #FF0000\",\".\""},
        {"a size beyond the limit", "static char *a[] = {\"100000 1 1 1\",\". c #FF0000\",\".\"};"},
        {"nothing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QImage own;
        EXPECT_FALSE(vlm::DecodeXpmText(c.text, own));
        // Whatever the reader makes of it, the picture decoder gives.
        QImage decoded;
        const QImage expected = ReadersPicture(c.text);
        // The reader may accept a text refused above, so success is not fixed for each case:
        // DecodePicture has to succeed exactly when the reader does.
        EXPECT_EQ(vlm::DecodePicture(c.text, decoded), !expected.isNull());
        if (!expected.isNull()) {
            EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32), expected);
        }
    }
}

} // namespace
} // namespace xpmtexttest
