// Lines, rectangles, ellipses and polygons drawn by the draw command, checked pixel by pixel;
// translucent shapes go through the image transforms.
#include "desktop_fixture.h"
#include "image_table.h"

namespace zov::testing {
namespace {

constexpr std::string_view kRed = "255";
constexpr std::string_view kWhite = "16777215";
constexpr std::string_view kBlack = "0";
constexpr std::string_view kHalfWhite = "8355711"; // 127 in each channel

std::string joined(std::initializer_list<std::string_view> colours) {
    std::string list;
    for (const auto colour : colours) {
        if (!list.empty()) list += "^^";
        list += colour;
    }
    return list;
}

class DrawShapesTest : public DesktopTest {
protected:
    // Image -1 becomes w by h of one colour.
    void clear(int w, int h, std::string_view colour) {
        run("draw.-1.size(0, 0)");
        run("draw.-1.rect(0, 0, " + std::to_string(w) + ", " + std::to_string(h) + ", " +
            std::string(colour) + ")");
    }
    void expectPixels(std::string_view points, std::initializer_list<std::string_view> colours) {
        EXPECT_EQ(run("draw.-1.getpixel(" + std::string(points) + ")"), joined(colours)) << points;
    }
};

TEST_F(DrawShapesTest, FilledRectangleCoversExactlyItsArea) {
    run("draw.-1.rect(2, 3, 4, 5, 255)");
    // Grown to 6 by 8: new area is white; the first pixel is the new image's black one.
    expectRows({{"draw.-1.width()", "6"}, {"draw.-1.height()", "8"}});
    expectPixels("2, 3, 5, 7, 1, 3, 5, 2, 0, 0, 6, 7", {kRed, kRed, kWhite, kWhite, kBlack, "-1"});
}

TEST_F(DrawShapesTest, OutlinesLeaveTheInsideAlone) {
    clear(10, 10, kWhite);
    run("draw.-1.rect(0, 0, 10, 10, 255, 1)");
    expectPixels("0, 0, 9, 9, 9, 0, 0, 9, 5, 5, 1, 1", {kRed, kRed, kRed, kRed, kWhite, kWhite});

    // A wide pen is centred on a path moved in by half its width.
    clear(10, 10, kWhite);
    run("draw.-1.rect(0, 0, 10, 10, 255, 3)");
    expectPixels("0, 5, 2, 5, 3, 5, 9, 5, 7, 5, 6, 5", {kRed, kRed, kWhite, kRed, kRed, kWhite});

    clear(11, 11, kWhite);
    run("draw.-1.ellipse(0, 0, 11, 11, 255, 1)");
    expectPixels("5, 0, 0, 5, 10, 5, 5, 10, 5, 5, 1, 1", {kRed, kRed, kRed, kRed, kWhite, kWhite});
}

TEST_F(DrawShapesTest, FilledEllipseAndRoundedCorners) {
    clear(11, 11, kWhite);
    run("draw.-1.ellipse(0, 0, 11, 11, 255)");
    expectPixels("5, 5, 0, 5, 1, 1, 10, 0, 10, 10", {kRed, kRed, kWhite, kWhite, kWhite});

    clear(20, 20, kWhite);
    run("draw.-1.rect(0, 0, 20, 20, 255, 0, 100, 10, 10)");
    expectPixels("0, 0, 19, 0, 10, 10, 10, 0, 0, 10", {kWhite, kWhite, kRed, kRed, kRed});
}

TEST_F(DrawShapesTest, PolygonsFromAScriptArray) {
    run("&tri[] = 0^^0^^8^^0^^0^^8");
    clear(12, 12, kWhite);
    run("draw.-1.polygon(1, 1, tri, 255)");
    expectPixels("2, 2, 1, 1, 8, 2, 2, 8, 8, 8, 0, 0", {kRed, kRed, kRed, kRed, kWhite, kWhite});
    // The polygon does not grow the image.
    expectRows({{"draw.-1.width()", "12"}});

    // With a pen: the open line through the points, at half the scale.
    clear(12, 12, kWhite);
    run("draw.-1.polygon(1, 1, tri, 255, 1, 50)");
    expectPixels("1, 1, 5, 1, 3, 3, 1, 5, 1, 3, 2, 2", {kRed, kRed, kRed, kRed, kWhite, kWhite});
}

TEST_F(DrawShapesTest, LinesContinueFromThePenPosition) {
    clear(10, 10, kWhite);
    run("draw.-1.line(0, 5, 9, 5, 1, 255)");
    run("draw.-1.line(, , 9, 9, 1, 255)");
    expectPixels("0, 5, 4, 5, 8, 5, 9, 7, 4, 4, 4, 6", {kRed, kRed, kRed, kRed, kWhite, kWhite});
    // The end point grows the image.
    run("draw.-1.line(0, 0, 15, 12)");
    expectRows({{"draw.-1.width()", "15"}, {"draw.-1.height()", "12"}});
}

TEST_F(DrawShapesTest, TranslucentShapesBlendIntoTheImage) {
    clear(4, 4, kBlack);
    run("draw.-1.rect(0, 0, 4, 4, 16777215, 0, 50)");
    expectPixels("0, 0, 3, 3", {kHalfWhite, kHalfWhite});
    // A translucent rectangle past the edges grows the image first.
    run("draw.-1.rect(2, 2, 4, 4, 16777215, 0, 50)");
    expectPixels("0, 0, 3, 3, 5, 5", {kHalfWhite, "12566463", "16777215"});

    // With a pen only the outline blends; the inside keeps its colour.
    clear(10, 10, kBlack);
    run("draw.-1.rect(0, 0, 10, 10, 255, 1, 50)");
    expectPixels("0, 5, 9, 9, 5, 5", {"127", "127", kBlack});
    const auto& effects = stateOf<ImageTable>(*engine).parameters.effects;
    EXPECT_EQ(effects[3], 50);
    EXPECT_EQ(effects[4], 50);
    EXPECT_EQ(effects[5], 50);

    // An ellipse blends as an ellipse, not as its bounding rectangle.
    clear(11, 11, kBlack);
    run("draw.-1.ellipse(0, 0, 11, 11, 16777215, 0, 50)");
    expectPixels("5, 5, 0, 5, 0, 0, 10, 10", {kHalfWhite, kHalfWhite, kBlack, kBlack});
    clear(11, 11, kBlack);
    run("draw.-1.ellipse(0, 0, 11, 11, 16777215, 1, 50)");
    expectPixels("5, 0, 5, 5", {kHalfWhite, kBlack});
    EXPECT_FALSE(stateOf<ImageTable>(*engine).hasScratch());
}

// A translucent shape partly outside an image gives the image's pixels that the same shape gives
// on a larger image around it: cutting the shape to the image changes nothing that shows.
TEST_F(DrawShapesTest, TranslucentShapesCutByTheEdgesKeepTheirPixels) {
    constexpr int kWidth = 40, kHeight = 32, kMargin = 100;
    const auto shape = [](const char* kind, int x, int y, const char* rest) {
        return std::string(kind) + "(" + std::to_string(x) + ", " + std::to_string(y) + ", " +
               rest + ")";
    };
    const struct {
        const char* kind;
        const char* rest; // after x and y
    } shapes[] = {
        {"ellipse", "37, 29, 255, 0, 50"},
        {"ellipse", "37, 29, 16777215, 3, 40"},
        {"rect", "37, 29, 65280, 0, 60, 12, 9"},
        {"rect", "36, 28, 0, 2, 30"},
    };
    // Each stays within the right and bottom edges, so that the small image does not grow.
    const struct { int x, y; } places[] = {{-20, -15}, {-30, 0}, {0, -25}, {-5, -5}};
    for (const auto& s : shapes) {
        for (const auto& at : places) {
            const std::string small = shape(s.kind, at.x, at.y, s.rest);
            SCOPED_TRACE(small);
            for (const char* image : {"-1", "-2"})
                run("draw." + std::string(image) + ".size(0, 0)");
            run("draw.-1.rect(0, 0, " + std::to_string(kWidth) + ", " + std::to_string(kHeight) +
                ", 8421504)");
            run("draw.-2.rect(0, 0, 240, 240, 8421504)");
            run("draw.-1." + small);
            run("draw.-2." + shape(s.kind, at.x + kMargin, at.y + kMargin, s.rest));
            const QImage cut = stateOf<ImageTable>(*engine).at(0).pixels;
            const QImage whole =
                stateOf<ImageTable>(*engine).at(1).pixels.copy(kMargin, kMargin, kWidth, kHeight);
            ASSERT_EQ(cut.size(), QSize(kWidth, kHeight));
            int differing = 0;
            int drawn = 0; // the shape shows in the image at all
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    differing += cut.pixel(x, y) != whole.pixel(x, y);
                    drawn += cut.pixel(x, y) != qRgb(128, 128, 128);
                }
            EXPECT_EQ(differing, 0);
            EXPECT_GT(drawn, 0);
        }
    }
}

} // namespace
} // namespace zov::testing
