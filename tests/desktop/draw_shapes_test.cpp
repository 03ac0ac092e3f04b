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

} // namespace
} // namespace zov::testing
