// Pictures saved and loaded by the draw command: bitmap files at every depth (read back by Qt's
// own reader), JPEG files in colour and grey with their quality, icons, and the failures.
#include "desktop_fixture.h"
#include "image_table.h"

#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <jpeglib.h>

namespace zov::testing {
namespace {

// Each test gets its own temporary folder; QTemporaryDir removes it and every file the test saved
// when the fixture is destroyed, so names like "q.jpg" can be reused across tests.
class DrawFilesTest : public DesktopTest {
protected:
    // The name is converted with its explicit size because a string_view need not end in a null;
    // the result is an absolute path inside the test's folder.
    std::string path(std::string_view name) const {
        return folder_.filePath(QString::fromUtf8(name.data(), qsizetype(name.size())))
            .toStdString();
    }
    // Image -1 becomes a 5 by 3 picture of many colours (an odd width: rows need padding).
    void drawPicture() {
        // Each colour packs x * 60 into the low byte, y * 100 into the second and (x * 37 + y *
        // 71) % 256 into the third, and none of them passes 255. For x = 4, y = 2 that is 240, 200
        // and 290 % 256 = 34, so all 15 pixels differ.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                run("draw.-1.setpixel(" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                    std::to_string(x * 60 + (y * 100 << 8) + ((x * 37 + y * 71) % 256 << 16)) +
                    ")");
    }
    // Slot n holds designation -(n + 1), so pixelsOf(0) is image -1; the QImage is returned by
    // value.
    QImage pixelsOf(int slot) { return stateOf<ImageTable>(*engine).at(slot).pixels; }

private:
    // Created with the fixture, so every path() of one test points into the same folder.
    QTemporaryDir folder_;
};

// An unreadable file gives an empty array, so the size checks that follow fail instead of indexing
// past the end.
QByteArray fileBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads `size` bytes from `at` with the highest byte first, shifting each lower byte in; bytes
// 0x18, 0x00 give 24. Offset 2 is the bitmap file's size field and offset 28 its bits-per-pixel
// field.
std::uint32_t littleEndian(const QByteArray& bytes, int at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

// The image with each channel cut to its top bits: readers widen 5 and 6 bits in different
// ways, the bits stored are what counts.
QImage topBits(const QImage& image, int greenBits, int otherBits) {
    // Converting to RGB32 lets pixel() be read the same way whatever format the image came in.
    QImage cut = image.convertToFormat(QImage::Format_RGB32);
    // With 5 bits, 0xFF << 3 is 0x7F8 and the & leaves 0xF8; with 8 bits the mask is 0xFF and the
    // channel is untouched.
    const int other = 0xFF << (8 - otherBits) & 0xFF;
    const int green = 0xFF << (8 - greenBits) & 0xFF;
    for (int y = 0; y < cut.height(); ++y)
        for (int x = 0; x < cut.width(); ++x) {
            const QRgb pixel = cut.pixel(x, y);
            cut.setPixel(x, y,
                         qRgb(qRed(pixel) & other, qGreen(pixel) & green, qBlue(pixel) & other));
        }
    return cut;
}

TEST_F(DrawFilesTest, BitmapFilesAtEveryDepthReadBackAsTheDepthHoldsThem) {
    run("draw.-1.size(5, 3)");
    drawPicture();
    for (const int depth : {1, 4, 8, 15, 16, 24, 32}) {
        const std::string file = path("picture" + std::to_string(depth) + ".bmp");
        EXPECT_EQ(run("draw.-1.save(\"" + file + "\", " + std::to_string(depth) + ")"), "success");
        const QByteArray bytes = fileBytes(file);
        // 54 bytes is the file header plus the 40-byte info header, so a smaller file has no pixel
        // data at all.
        ASSERT_GT(bytes.size(), 54) << depth;
        EXPECT_EQ(littleEndian(bytes, 2, 4), static_cast<std::uint32_t>(bytes.size())) << depth;
        // A 15-bit file declares 16 bits per pixel in its header.
        EXPECT_EQ(littleEndian(bytes, 28, 2), static_cast<std::uint32_t>(depth == 15 ? 16 : depth));
        // What the depth holds: the same picture reduced by the draw command itself.
        run("draw.-2.copyfrom.-1()");
        run("draw.-2.pixelformat(" + std::to_string(depth) + ")");
        // Emptying -3 first means the "5^^3" (width^^height) that load returns comes from the
        // file, not from an earlier size.
        run("draw.-3.size(0, 0)");
        EXPECT_EQ(run("draw.-3.load(\"" + file + "\")"), "5^^3") << depth;
        const int otherBits = depth == 15 || depth == 16 ? 5 : 8;
        const int greenBits = depth == 15 ? 5 : depth == 16 ? 6 : 8;
        EXPECT_EQ(topBits(pixelsOf(2), greenBits, otherBits),
                  topBits(pixelsOf(1), greenBits, otherBits))
            << depth;
        // A loaded bitmap is always 24 bits in the table, whatever depth the file had.
        EXPECT_EQ(stateOf<ImageTable>(*engine).at(2).depth, 24);
    }
    // "high" is the image's own depth; anything else not a depth is 32 bits.
    run("draw.-1.pixelformat(4)");
    run("draw.-1.save(\"" + path("high.bmp") + "\", high)");
    EXPECT_EQ(littleEndian(fileBytes(path("high.bmp")), 28, 2), 4u);
    run("draw.-1.save(\"" + path("other.bmp") + "\", 12)");
    EXPECT_EQ(littleEndian(fileBytes(path("other.bmp")), 28, 2), 32u);
}

// Loading at (3, 4) grows the 2 by 2 image to 3 + 5 by 4 + 3 = 8 by 7, and its depth becomes 24
// although pixelformat set 8 before.
TEST_F(DrawFilesTest, LoadDrawsThePictureAtItsPlace) {
    run("draw.-1.size(5, 3)");
    drawPicture();
    run("draw.-1.save(\"" + path("p.bmp") + "\", 24)");
    run("draw.-2.size(2, 2)");
    run("draw.-2.pixelformat(8)");
    EXPECT_EQ(run("draw.-2.load(\"" + path("p.bmp") + "\", 3, 4)"), "5^^3");
    EXPECT_EQ(pixelsOf(1).size(), QSize(8, 7));
    EXPECT_EQ(pixelsOf(1).copy(3, 4, 5, 3), pixelsOf(0));
    EXPECT_EQ(stateOf<ImageTable>(*engine).at(1).depth, 24);
}

// The luminance quantisation table of a JPEG file, or of libjpeg's own encoder at `quality`.
std::vector<int> fileQuantisation(const std::string& path) {
    // Stays empty when the file cannot be opened, which then differs from any encoder table.
    std::vector<int> table;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return table;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    for (int i = 0; i < DCTSIZE2; ++i)
        table.push_back(info.quant_tbl_ptrs[0]->quantval[i]);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return table;
}

// No image is written: libjpeg builds the tables from the quality alone. The colour space is set
// before jpeg_set_defaults because that call reads it; TRUE caps every table entry at 255.
std::vector<int> encoderQuantisation(int quality) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    std::vector<int> table;
    for (int i = 0; i < DCTSIZE2; ++i)
        table.push_back(info.quant_tbl_ptrs[0]->quantval[i]);
    jpeg_destroy_compress(&info);
    return table;
}

// The stored quality is the argument's low byte: 300 gives 44 and 256 gives 0, and 0 becomes 1.
// Per the rows, 150 is stored as 100 and an omitted argument as 80.
TEST_F(DrawFilesTest, JpegQualityIsTheLowByteWithZeroAsOne) {
    run("draw.-1.size(16, 16)");
    const struct {
        std::string_view argument;
        int stored;
    } rows[] = {{"0", 1}, {"256", 1}, {"80", 80}, {"", 80}, {"300", 44}, {"150", 100}};
    for (const auto& row : rows) {
        // One file is overwritten for every row; fileQuantisation reads it before the next save.
        const std::string file = path("q.jpg");
        EXPECT_EQ(run("draw.-1.save(\"" + file + "\", " + std::string(row.argument) + ")"),
                  "success");
        EXPECT_EQ(fileQuantisation(file), encoderQuantisation(row.stored)) << row.argument;
    }
    // Quality 1 and quality 100 tables differ, so the rows tell the qualities apart.
    EXPECT_NE(encoderQuantisation(1), encoderQuantisation(100));
}

// The left half gets colour 255 and the right half 16711680; the third save argument 1 asks for a
// grey file.
TEST_F(DrawFilesTest, JpegFilesInColourAndGrey) {
    run("draw.-1.size(32, 16)");
    run("draw.-1.rect(0, 0, 16, 16, 255)");
    run("draw.-1.rect(16, 0, 16, 16, 16711680)");
    for (const bool grey : {false, true}) {
        const std::string file = path(grey ? "grey.jpg" : "colour.jpg");
        EXPECT_EQ(run("draw.-1.save(\"" + file + "\", 100, " + (grey ? "1" : "0") + ")"),
                  "success");
        run("draw.-2.size(0, 0)");
        EXPECT_EQ(run("draw.-2.load(\"" + file + "\")"), "32^^16");
        const QImage loaded = pixelsOf(1);
        // Both points lie well inside their halves, away from the colour edge at x = 16, where
        // JPEG blurs the most.
        for (const QPoint point : {QPoint(4, 8), QPoint(28, 8)}) {
            const QRgb expected = pixelsOf(0).pixel(point);
            const QRgb pixel = loaded.pixel(point);
            if (grey) {
                EXPECT_EQ(qRed(pixel), qGreen(pixel));
                EXPECT_EQ(qGreen(pixel), qBlue(pixel));
                // Rec. 601 luma weights, the ones JPEG uses for its Y channel; 8 levels of slack
                // cover compression loss.
                const double luma =
                    0.299 * qRed(expected) + 0.587 * qGreen(expected) + 0.114 * qBlue(expected);
                EXPECT_NEAR(qGreen(pixel), luma, 8);
            } else {
                EXPECT_NEAR(qRed(pixel), qRed(expected), 8);
                EXPECT_NEAR(qGreen(pixel), qGreen(expected), 8);
                EXPECT_NEAR(qBlue(pixel), qBlue(expected), 8);
            }
        }
    }
}

// Expected messages end with the path, appended without a separator.
TEST_F(DrawFilesTest, MissingAndDamagedFilesAreReported) {
    for (const auto name : {"none.bmp", "none.jpg", "none.ico"})
        expectError("draw.-1.load(\"" + path(name) + "\")",
                    "Image cannot be found : " + path(name));
    // Each file exists but holds text, so the reader fails rather than finding nothing.
    for (const auto name : {"bad.bmp", "bad.jpg", "bad.ico"}) {
        QFile file(QString::fromStdString(path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no picture in here");
        file.close();
        expectError("draw.-1.load(\"" + path(name) + "\")",
                    "The image has not been loaded, probably because used by another "
                    "application." +
                        path(name));
    }
    // Other extensions load nothing, file or not.
    expectRows({{"draw.-1.load(\"" + path("none.png") + "\")", "0^^0"}});
}

// Any save that writes no file gives "toolarge": a missing folder, an empty 0 by 0 image, or an
// extension nothing is written for.
TEST_F(DrawFilesTest, SavesThatCannotBeWrittenGiveTooLarge) {
    const std::string inMissingFolder = path("missing/folder/p");
    expectRows({
        {"draw.-1.save(\"" + inMissingFolder + ".bmp\")", "toolarge"},
        {"draw.-1.save(\"" + inMissingFolder + ".jpg\")", "toolarge"},
        {"draw.-2.size(0, 0)", ""},
        {"draw.-2.save(\"" + path("empty.jpg") + "\")", "toolarge"},
        // Nothing is written for other extensions; a file that never appears is a failure.
        {"draw.-1.save(\"" + path("never.png") + "\")", "toolarge"},
    });
}

// A 16 by 16 icon loads at 32 by 32 unless a size is given: at (4, 4) it covers 4 to 35, and (3,
// 3) and (36, 36) stay white. With 16, 16 it loads at 16.
TEST_F(DrawFilesTest, IconsLoadAtTheSizeAskedFor) {
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    // ASSERT stops the test if Qt cannot write an icon file here.
    ASSERT_TRUE(QImageWriter(QString::fromStdString(path("red.ico")), "ico").write(red));
    run("draw.-1.size(40, 40)");
    run("draw.-1.rect(0, 0, 40, 40, 16777215)");
    expectRows({
        {"draw.-1.load(\"" + path("red.ico") + "\", 4, 4)", "32"},
        {"draw.-1.getpixel(4, 4, 35, 35, 36, 36, 3, 3)", "255^^255^^16777215^^16777215"},
        {"draw.-1.load(\"" + path("red.ico") + "\", 0, 0, 16, 16)", "16"},
        // Drawn where asked, without growing the image.
        {"draw.-1.load(\"" + path("red.ico") + "\", 30, 30)", "32"},
        {"draw.-1.width()", "40"},
    });
}

} // namespace
} // namespace zov::testing
