// Window shapes read back from the X server: the bounding and input rectangles it holds for the
// window after each kind of shape, and the pictures a window loads.
#include "../support/test_folder.h"
#include "desktop_fixture.h"
#include "image_table.h"
#include "x11_probe.h"

#include <QImage>
#include <QRegion>
#include <filesystem>

namespace zov::testing {
namespace {

constexpr QRgb kMagenta = 0xFFFF00FF;
constexpr QRgb kRed = 0xFFFF0000;

class WindowShapeTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        folder_ = freshTestFolder("window_shape");
        startEngine();
        ASSERT_EQ(run("window.create(1)"), "1");
        run("window.1.width(200)");
        run("window.1.height(200)");
    }
    void TearDown() override {
        DesktopTest::TearDown();
        std::filesystem::remove_all(folder_);
    }
    // The window's bounding shape (or its input shape) as the X server holds it, as one region.
    // The X server takes the mouse only inside the bounding shape as well.
    QRegion shapeOf(bool input = false) {
        settle(100);
        QRegion region;
        for (const QRect& rect : probe_.shapeRectangles(handleOf(1), input))
            region += rect;
        return region;
    }
    std::string picture(const QImage& image, const char* name) {
        const std::string path = (folder_ / name).string();
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return path;
    }

    std::filesystem::path folder_;
    X11Probe probe_;
};

TEST_F(WindowShapeTest, ARectangleSizesTheWindowToIt) {
    run("window.1.shape.rect(0, 0, 100, 50)");
    EXPECT_EQ(form(1).size(), QSize(100, 50));
    EXPECT_EQ(shapeOf(), QRegion(0, 0, 100, 50));
}

TEST_F(WindowShapeTest, AnEllipseLeavesTheCornersOut) {
    run("window.1.shape.elliptic(0, 0, 100, 60)");
    const QRegion shape = shapeOf();
    EXPECT_TRUE(shape.contains(QPoint(50, 30)));
    EXPECT_TRUE(shape.contains(QPoint(2, 30)));
    EXPECT_FALSE(shape.contains(QPoint(3, 3)));
    EXPECT_FALSE(shape.contains(QPoint(97, 57)));
}

TEST_F(WindowShapeTest, APictureCutsOutItsKeyColour) {
    // Magenta at the top left and in the first five columns: the key without one being given.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, kMagenta);
    image.setPixel(12, 4, kMagenta); // a hole
    run("window.1.shape.load(\"" + picture(image, "keyed.bmp") + "\")");
    EXPECT_EQ(form(1).size(), QSize(20, 10)) << "the window takes the picture's size";
    const QRegion expected = QRegion(5, 0, 15, 10) - QRegion(12, 4, 1, 1);
    EXPECT_EQ(shapeOf(), expected);
    EXPECT_EQ(desktop->table[1].backBitmap.pixels.pixel(7, 7), kRed) << "the picture is kept";
}

TEST_F(WindowShapeTest, FromAnImageTakesTheKeyFromTheAreasCorner) {
    Bitmap& image = stateOf<ImageTable>(*engine).at(0); // designation -1
    image.pixels = QImage(30, 10, QImage::Format_RGB32);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 10; ++y)
            image.pixels.setPixel(x, y, x < 10 ? 0xFF00FF00 : x < 20 ? 0xFF0000FF : kRed);
    // The area starts at column 10 (blue): the blue is cut out, the red kept, placed at 0, 0.
    run("window.1.shape.from.-1(10, 0, 20, 10)");
    EXPECT_EQ(shapeOf(), QRegion(10, 0, 10, 10));
    expectError("window.1.shape.from.-300()", "Invalid image.");
}

TEST_F(WindowShapeTest, APolygonFromAnArray) {
    run("&p[0] = 0");
    run("&p[1] = 0");
    run("&p[2] = 40");
    run("&p[3] = 0");
    run("&p[4] = 0");
    run("&p[5] = 40");
    run("window.1.shape.polygon(p)");
    const QRegion shape = shapeOf();
    EXPECT_TRUE(shape.contains(QPoint(5, 5)));
    EXPECT_FALSE(shape.contains(QPoint(35, 35)));
}

TEST_F(WindowShapeTest, AShapeOfTooManyPiecesLeavesTheWindowWhole) {
    run("window.1.shape.rect(0, 0, 120, 120)");
    // A checkerboard: 60 runs in each of 120 rows are 7200 rectangles, more than a shape holds.
    QImage board(120, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            board.setPixel(x, y, (x + y) % 2 ? kRed : kMagenta);
    run("window.1.shape.load(\"" + picture(board, "board.bmp") + "\", 1, 1, 16711935)");
    // No shape: the whole window, whatever size the window manager has given it so far.
    const QRegion shape = shapeOf();
    EXPECT_EQ(shape.rectCount(), 1);
    EXPECT_TRUE(shape.contains(QRect(0, 0, 120, 120)));
}

TEST_F(WindowShapeTest, ImagesLoadIntoTheBackBitmap) {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(kRed);
    run("window.1.image.load(\"" + picture(image, "back.bmp") + "\")");
    EXPECT_EQ(form(1).size(), QSize(30, 20));
    EXPECT_EQ(desktop->table[1].backBitmap.pixels.pixel(3, 3), kRed);
    expectError("window.1.image.load(\"" + (folder_ / "missing.bmp").string() + "\")",
                "Cannot find file ");
    const std::string png = (folder_ / "picture.png").string();
    image.save(QString::fromStdString(png), "PNG");
    expectError("window.1.image.load(\"" + png + "\")", "Image must be .bmp or .jpg file.");
}

TEST_F(WindowShapeTest, TransparencyCutsTheKeyFadesAndLetsClicksThroughUntilRestored) {
    run("window.1.shape.rect(0, 0, 40, 20)");
    Bitmap& back = desktop->table[1].backBitmap;
    back.pixels = QImage(40, 20, QImage::Format_RGB32);
    back.pixels.fill(kRed);
    for (int y = 0; y < 20; ++y)
        back.pixels.setPixel(30, y, kMagenta);
    const QRegion whole(0, 0, 40, 20);

    // Magenta as a key: the column goes; later calls start from the shape saved the first time.
    EXPECT_EQ(run("window.1.transparency(16711935)"), "1");
    EXPECT_EQ(shapeOf(), whole - QRegion(30, 0, 1, 20));
    back.pixels.setPixel(30, 0, kRed);
    run("window.1.transparency(16711935)");
    EXPECT_EQ(shapeOf(), whole - QRegion(30, 1, 1, 19));

    // An alpha shows only through a compositing manager, and the test session runs none: the
    // result says so, and the window's opacity is set all the same.
    const std::string faded = run("window.1.transparency(, 128)");
    const auto opacity = probe_.cardinal(handleOf(1), "_NET_WM_WINDOW_OPACITY");
    ASSERT_TRUE(opacity);
    EXPECT_NEAR(*opacity / 4294967295.0, 128 / 255.0, 0.01);
    EXPECT_EQ(faded, "0");

    // Click-through: the window takes no mouse input at all.
    run("window.1.transparency(, 200, 1)");
    EXPECT_TRUE(shapeOf(true).isEmpty());

    // No key and no alpha: the look from before the first call comes back.
    EXPECT_EQ(run("window.1.transparency()"), "1");
    EXPECT_EQ(shapeOf(), whole);
    EXPECT_FALSE(shapeOf(true).isEmpty());
    EXPECT_EQ(probe_.cardinal(handleOf(1), "_NET_WM_WINDOW_OPACITY").value_or(0xFFFFFFFF),
              0xFFFFFFFFu);
}

} // namespace
} // namespace zov::testing
