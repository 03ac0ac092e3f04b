// Text on drawing surfaces: growth to the text, alignment, fonts, character sets and turned
// text.
#include "desktop_fixture.h"
#include "image_table.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace zov::testing {
namespace {

// Measures with the default QFont on a 1 by 1 RGB32 image held in a static, so every call measures
// against the same image device rather than a screen; the tests compare the engine's sizes and
// widths to these numbers.
QFontMetrics defaultMetrics() {
    static const QImage device(1, 1, QImage::Format_RGB32);
    return QFontMetrics(QFont(), &device);
}

// Pixels of the image darker than mid-grey, within the rectangle.
int darkPixels(const QImage& image, const QRect& area) {
    // Counts pixels whose grey is below 128. The loops include the rectangle's bottom and right
    // edges, as QRect defines them, and valid() drops points outside the image, so an area running
    // past an edge counts only what lies inside.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.valid(x, y) && qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return count;
}

// Entry 0 of the table is the main window, whose back bitmap starts null; the first text grows it
// to the text's advance by the font's height.
TEST_F(DesktopTest, TextGrowsTheMainWindowsBackBitmapToItsSize) {
    startEngine();
    ASSERT_TRUE(desktop->table[0].backBitmap.pixels.isNull());
    run("draw.m.text(0, 0, , , Hi)"); // unquoted, the text is lowered: "hi"
    const QImage& pixels = desktop->table[0].backBitmap.pixels;
    const QFontMetrics metrics = defaultMetrics();
    EXPECT_EQ(pixels.size(),
              QSize(metrics.horizontalAdvance(QStringLiteral("hi")), metrics.height()));
    // The quoted text keeps its capital, so getwidth must give the width of "Hi", not the "hi"
    // that was drawn.
    EXPECT_EQ(run("draw.m.text.getwidth(\"Hi\")"),
              std::to_string(metrics.horizontalAdvance(QStringLiteral("Hi"))));
    // Written in black, apart from the first pixel, which a new bitmap has.
    EXPECT_GT(darkPixels(pixels, pixels.rect().adjusted(1, 1, 0, 0)), 5);
}

// Centred in a box 100 wide from x 0, the text starts at 50 - width / 2 and ends width later,
// which is the image's new width; bottom alignment makes the height the box's 50. With a width of
// 11: 50 - 5 + 11 = 56.
TEST_F(DesktopTest, TextAlignsInsideTheBoxGiven) {
    const QFontMetrics metrics = defaultMetrics();
    const int width = metrics.horizontalAdvance(QStringLiteral("hi"));
    run("draw.-1.text(0, 0, 100, 50, Hi, 255, center, bottom)");
    expectRows(
        {{"draw.-1.width()", std::to_string(50 - width / 2 + width)}, {"draw.-1.height()", "50"}});
    // Right alignment in a box 100 wide from x 10 ends the text at 110, which becomes the image's
    // width.
    run("draw.-2.text(10, 0, 100, , Hi, 0, right)");
    expectRows({{"draw.-2.width()", "110"}});
}

// Each font keyword is checked by how it moves the width of the same text against the one measured
// before it, starting from the default font's width.
TEST_F(DesktopTest, FontKeywordsChangeTheMeasuredWidth) {
    const int normal = std::stoi(run("draw.-1.text.getwidth(Hello world)"));
    run("draw.-1.text.size(30)");
    const int large = std::stoi(run("draw.-1.text.getwidth(Hello world)"));
    EXPECT_GT(large, 2 * normal);
    run("draw.-1.text.style(1)");
    EXPECT_GT(std::stoi(run("draw.-1.text.getwidth(Hello world)")), large);
    run("draw.-1.text.style(0)");
    EXPECT_EQ(std::stoi(run("draw.-1.text.getwidth(Hello world)")), large);
    // A negative height of -12 must give a narrower text than size 30.
    run("draw.-1.text.height(-12)");
    EXPECT_LT(std::stoi(run("draw.-1.text.getwidth(Hello world)")), large);
    // Each image keeps its own font.
    EXPECT_EQ(std::stoi(run("draw.-2.text.getwidth(Hello world)")), normal);
}

// Names match regardless of case and with or without "_charset"; a number is taken as given. The
// unknown name follows "222", so the expected 222 shows it leaves the charset unchanged. Image -1
// is entry 0 of the image table.
TEST_F(DesktopTest, CharsetsByNameOrNumber) {
    const struct {
        std::string_view argument;
        int charset;
    } rows[] = {{"greek", 161}, {"RUSSIAN", 204}, {"russian_charset", 204}, {"symbol", 2},
                {"ansi", 0},    {"222", 222},     {"nosuchcharset", 222},   {"default", 1}};
    for (const auto& row : rows) {
        run("draw.-1.text.charset(" + std::string(row.argument) + ")");
        EXPECT_EQ(stateOf<ImageTable>(*engine).at(0).canvas.charset, row.charset) << row.argument;
    }
}

TEST_F(DesktopTest, CharsetPicksAFamilyWithItsWritingSystem) {
    // A family of symbols only, as the URW fonts of many desktops have.
    const QString dingbats = QFontInfo(QFont(QStringLiteral("D050000L"))).family();
    // QFontInfo reports the family actually matched, so the test runs only when that family is
    // installed and lacks Cyrillic; otherwise the charset would have no reason to change the
    // family.
    if (!dingbats.startsWith(QLatin1String("D050000L")) ||
        QFontDatabase::writingSystems(dingbats).contains(QFontDatabase::Cyrillic))
        GTEST_SKIP() << "needs a font family without Cyrillic letters";
    run("draw.-1.text.font(\"D050000L\")");
    run("draw.-1.text.charset(russian)");
    const QString family = QFontInfo(stateOf<ImageTable>(*engine).at(0).canvas.font).family();
    EXPECT_NE(family, dingbats);
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic));
}

// The white rectangle first makes every dark pixel afterwards belong to the text.
TEST_F(DesktopTest, TextExTurnsTheTextByItsAngle) {
    run("draw.-1.rect(0, 0, 100, 100, 16777215)");
    const std::string width = run("draw.-1.text.ex(20, 80, Hello, , 20, 0, 1, , 90)");
    EXPECT_GT(std::stoi(width), 20);
    const QImage& pixels = stateOf<ImageTable>(*engine).at(0).pixels;
    // Turned a quarter counter-clockwise about (20, 80): the text rises from there.
    EXPECT_GT(darkPixels(pixels, QRect(20, 80 - std::stoi(width), 25, std::stoi(width))), 20);
    // Nothing may appear below y 82 or right of x 45.
    EXPECT_EQ(darkPixels(pixels, QRect(0, 82, 100, 18)), 0);
    EXPECT_EQ(darkPixels(pixels, QRect(46, 0, 54, 100)), 0);
    // Later text keeps the turn; "getwidth" measures without writing.
    EXPECT_EQ(stateOf<ImageTable>(*engine).at(0).canvas.escapement, 900);
    run("draw.-2.rect(0, 0, 10, 10, 16777215)");
    // Image -2 is entry 1. With the same font arguments and no angle, getwidth gives the same
    // width and leaves its white square without dark pixels.
    EXPECT_EQ(run("draw.-2.text.ex.getwidth(0, 0, Hello, , 20, 0, 1)"), width);
    EXPECT_EQ(darkPixels(stateOf<ImageTable>(*engine).at(1).pixels, QRect(0, 0, 10, 10)), 0);
}

} // namespace
} // namespace zov::testing
