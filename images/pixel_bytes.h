// Byte-level helpers of the transforms: the blend step and the channel bytes of RGB32 pixels.
// A pixel is four bytes in memory, blue, green, red and 0xFF; a script colour 0x00BBGGRR gives
// its blue byte first.
#pragma once

#include <QImage>
#include <array>
#include <cstdint>

namespace zov {

using ChannelBytes = std::array<std::uint8_t, 3>; // blue, green, red

inline ChannelBytes colourBytes(std::int64_t colour) {
    return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
            static_cast<std::uint8_t>(colour)};
}

// The blend step: d + (s - d) * p / 100, the quotient rounded toward zero, kept to 8 bits.
inline std::uint8_t blendByte(std::uint8_t d, std::uint8_t s, std::int64_t p) {
    return static_cast<std::uint8_t>(d + (std::int64_t{s} - d) * p / 100);
}

// The blend step at one opacity as a table of its 511 possible changes (by s - d): exact, and no
// multiplication or division per byte.
class BlendTable {
public:
    explicit BlendTable(std::int64_t p) {
        for (int difference = -255; difference <= 255; ++difference)
            change_[static_cast<std::size_t>(difference + 255)] =
                static_cast<std::uint8_t>(difference * p / 100);
    }
    std::uint8_t operator()(std::uint8_t d, std::uint8_t s) const {
        return static_cast<std::uint8_t>(d + change_[static_cast<std::size_t>(s - d + 255)]);
    }

private:
    std::array<std::uint8_t, 511> change_{};
};

// The rows of an RGB32 image, addressed without a call per row. Taking the rows of a target
// detaches its pixels from any other image sharing them (a snapshot of the source stays as it
// was), so this happens once, before the loop.
template <typename Byte> struct PixelRows {
    Byte* bits;
    std::int64_t stride;
    std::int64_t width;
    std::int64_t height;
    Byte* row(std::int64_t y) const { return bits + y * stride; }
    bool contains(std::int64_t x, std::int64_t y) const {
        return x >= 0 && x < width && y >= 0 && y < height;
    }
};

inline PixelRows<std::uint8_t> writableRows(QImage& image) {
    return {image.bits(), image.bytesPerLine(), image.width(), image.height()};
}

inline PixelRows<const std::uint8_t> readableRows(const QImage& image) {
    return {image.constBits(), image.bytesPerLine(), image.width(), image.height()};
}

} // namespace zov
