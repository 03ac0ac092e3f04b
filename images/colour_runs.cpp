/*
 * Scans the 32-bit pixels of an image area row by row and turns each horizontal run of colours
 * other than the key into a rectangle one pixel high; regionOfRuns merges such rectangles into one
 * region.
 */
#include "colour_runs.h"

#include <QRegion>

namespace zov {

std::vector<QRect> runsNotOfColour(const QImage& pixels, const QRect& area, QRgb key) {
    constexpr QRgb kColourBits = 0x00FFFFFF;
    key &= kColourBits;
    const QRect inside = area.intersected(pixels.rect());
    std::vector<QRect> runs;
    for (int row = inside.top(); row <= inside.bottom(); ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(row));
        for (int column = inside.left(); column <= inside.right();) {
            if ((line[column] & kColourBits) == key) {
                ++column;
                continue;
            }
            const int start = column;
            // A run ends at a key pixel or at the cut area's right edge: with the key at columns 0
            // and 4 of columns 0 to 5, the runs are 1 to 3 and 5.
            while (column <= inside.right() && (line[column] & kColourBits) != key)
                ++column;
            runs.emplace_back(start, row, column - start, 1);
        }
    }
    return runs;
}

QRegion regionOfRuns(const std::vector<QRect>& runs) {
    QRegion region;
    region.setRects(runs.data(), static_cast<int>(runs.size()));
    return region;
}

} // namespace zov
