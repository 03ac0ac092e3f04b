// The image table and the designations of drawing surfaces: slots, their creation on first use,
// the drawing parameters, and what names no surface.
#include "desktop_fixture.h"
#include "image_table.h"

namespace zov::testing {
namespace {

constexpr std::string_view kUnknownKeyword = "Syntax Error or Unknown keyword or function";

TEST_F(DesktopTest, MemCreateTakesTheLowestEmptySlotUntilAllAreTaken) {
    expectRows({
        {"draw.mem.create()", "-1"},
        {"draw.mem.create()", "-2"},
        {"draw.mem.delete(-1)", ""},
        {"draw.mem.exists(-1)", "0"},
        {"draw.mem.create()", "-1"},
    });
    int created = 2;
    while (!run("draw.mem.create()").empty())
        ++created;
    EXPECT_EQ(created, 255);
    // Slot 255 is only reached by its designation.
    expectRows({{"draw.mem.exists(-256)", "0"},
                {"draw.-256.width()", "1"},
                {"draw.mem.exists(-256)", "1"},
                {"draw.mem.create()", ""}});
}

TEST_F(DesktopTest, FirstUseOfADesignationCreatesABlackOneByOneImage) {
    expectRows({
        {"draw.mem.exists(-5)", "0"},
        {"draw.-5.width()", "1"},
        {"draw.-5.height()", "1"},
        {"draw.-5.getpixel(0, 0)", "0"},
        {"draw.mem.exists(-5)", "1"},
        // Without an argument `exists` asks about slot 3 (designation -4).
        {"draw.mem.exists()", "0"},
        {"draw.-4.width()", "1"},
        {"draw.mem.exists()", "1"},
        // |n + 1| beyond the table.
        {"draw.mem.exists(300)", "-1"},
        {"draw.mem.exists(-257)", "-1"},
    });
    ASSERT_TRUE(stateOf<ImageTable>(*engine).exists(4));
    EXPECT_EQ(stateOf<ImageTable>(*engine).at(4).depth, 24);
    expectError("draw.mem.delete(300)", "Invalid image.");
}

TEST_F(DesktopTest, TextsThatNameNoSurfaceGoToTheFallback) {
    // Before the main window exists, "m" and 0 name nothing either.
    for (const auto statement :
         {"draw.m.width()", "draw.0.width()", "draw.7.width()", "draw.-257.width()",
          "draw.mem.resize()", "draw.isequal.z()", "draw.mx.other()", "draw.-1.nokeyword()",
          "draw.-1.text.nokeyword()"})
        expectError(statement, kUnknownKeyword);
}

TEST_F(DesktopTest, WindowDesignationsNameBackBitmaps) {
    startEngine();
    run("window.create()");
    run("draw.1.size(3, 2)");
    EXPECT_EQ(desktop->table[1].backBitmap.pixels.size(), QSize(3, 2));
    run("draw.main.size(4, 5)"); // any text starting with "m"
    EXPECT_EQ(desktop->table[0].backBitmap.pixels.size(), QSize(4, 5));
    expectError("draw.2.width()", kUnknownKeyword);
}

TEST_F(DesktopTest, DrawingParametersKeepValuesNotGiven) {
    run("draw.mx.effects(3, , , 50)");
    run("draw.mx.deform(1, 2, 3, 4)");
    run("draw.mx.deform(, 7)");
    const DrawParameters& parameters = stateOf<ImageTable>(*engine).parameters;
    EXPECT_EQ(parameters.effects, (std::array<int, 10>{3, 1, 1, 50, 100, 100, 0, 0, 0, 2}));
    EXPECT_EQ(parameters.deform, (std::array<int, 4>{1, 7, 3, 4}));
}

TEST_F(DesktopTest, ComparisonPointFollowsTheLastComparison) {
    run("draw.-1.size(4, 3)");
    run("draw.-2.size(4, 3)");
    // Both white after growing; one pixel differs.
    run("draw.-1.setpixel(2, 1, 255)");
    expectRows({
        {"draw.-1.isegual.-2()", "255"},
        {"draw.isequal.x()", "2"},
        {"draw.isequal.y()", "1"},
        {"draw.-1.isegual.-1()", ""},
        {"draw.isequal.x()", "0"},
    });
    expectError("draw.-1.isegual.300()", "Invalid image.");
}

} // namespace
} // namespace zov::testing
