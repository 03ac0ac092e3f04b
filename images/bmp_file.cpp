/*
 * Builds a whole Windows bitmap file in memory from an image. encodeBmp converts the pixels with
 * imageAtDepth, then writes the 14-byte file header and the 40-byte info header through
 * LittleEndianWriter. After the headers come the three 5-6-5 masks for 16 bits or the colour table
 * for 8 bits and fewer, then the rows from the bottom up through appendRow. The data offset and
 * image size in the headers both come from rowBytes, so appendRow must pad every row to exactly
 * that length.
 */
#include "bmp_file.h"

#include "pixel_depth.h"

#include <cstdint>

namespace zov {
namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;     // BI_RGB
constexpr std::uint32_t kBitFields = 3;        // BI_BITFIELDS: colour masks follow the header
constexpr std::int32_t kPixelsPerMetre = 3780; // 96 dots per inch

// Appends least significant byte first; u16 and u32 are built from u8, so bits above the written
// width are dropped: u16(0x12345) appends 0x45 then 0x23.
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(QByteArray& bytes) : bytes_(bytes) {}
    void u8(std::uint32_t value) { bytes_.append(static_cast<char>(value & 0xFF)); }
    void u16(std::uint32_t value) {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value) {
        u16(value);
        u16(value >> 16);
    }

private:
    QByteArray& bytes_;
};

int rowBytes(int width, int bits) {
    // The row's bits are rounded up to whole 32-bit words: width 5 at 24 bits is 120 bits, (120 +
    // 31) / 32 = 4 words, so 16 bytes.
    return (width * bits + 31) / 32 * 4;
}

// One row of the picture at `depth` (already in the format of imageAtDepth), padded.
void appendRow(QByteArray& bytes, const QImage& picture, int y, int depth) {
    LittleEndianWriter out(bytes);
    const uchar* line = picture.constScanLine(y);
    const int width = picture.width();
    const qsizetype start = bytes.size();
    switch (depth) {
    case 1: // Mono rows are already most significant bit first
        bytes.append(reinterpret_cast<const char*>(line), (width + 7) / 8);
        break;
    case 4:
        // Two one-byte indices go into each output byte, the left pixel in the high nibble:
        // indices 3 and 10 give 0x3A, and an odd last pixel gets 0 beside it.
        for (int x = 0; x < width; x += 2)
            out.u8(static_cast<std::uint32_t>(line[x] << 4 | (x + 1 < width ? line[x + 1] : 0)));
        break;
    case 8:
        bytes.append(reinterpret_cast<const char*>(line), width);
        break;
    case 15:
    case 16:
        for (int x = 0; x < width; ++x)
            out.u16(reinterpret_cast<const std::uint16_t*>(line)[x]);
        break;
    case 24: // BGR888 holds blue, green and red in file order
        bytes.append(reinterpret_cast<const char*>(line), width * 3);
        break;
    default:
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = reinterpret_cast<const QRgb*>(line)[x];
            out.u32(pixel & 0x00FFFFFF); // the fourth byte is reserved and stays 0
        }
    }
    const int bits = depth == 15 ? 16 : depth;
    // Zero padding follows what this row appended: width 3 at 8 bits appends 3 bytes and then 1 of
    // padding.
    bytes.append(rowBytes(width, bits) - (bytes.size() - start), '\0');
}

} // namespace

QByteArray encodeBmp(const QImage& pixels, int depth) {
    const QImage picture = imageAtDepth(pixels, depth);
    const int bits = depth == 15 ? 16 : depth;
    const int width = picture.width();
    const int height = picture.height();
    const QList<QRgb> palette = depth <= 8 ? picture.colorTable() : QList<QRgb>();
    // Only 16 bits writes masks and BI_BITFIELDS; 15 bits is written uncompressed at 16 bits per
    // pixel, which the format reads as 5-5-5.
    const int masks = depth == 16 ? 3 : 0;
    // Pixel data starts after the headers, masks and palette: 8 bits with 256 colours gives 14 +
    // 40 + 1024 = 1078.
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize +
                                 4 * (masks + static_cast<std::uint32_t>(palette.size()));
    const auto imageSize = static_cast<std::uint32_t>(rowBytes(width, bits) * height);

    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(offset + imageSize));
    LittleEndianWriter out(bytes);
    out.u8('B');
    out.u8('M');
    out.u32(offset + imageSize);
    out.u32(0); // reserved
    out.u32(offset);
    out.u32(kInfoHeaderSize);
    out.u32(static_cast<std::uint32_t>(width));
    out.u32(static_cast<std::uint32_t>(height)); // positive: the last row comes first
    out.u16(1);                                  // planes
    out.u16(static_cast<std::uint32_t>(bits));
    out.u32(masks ? kBitFields : kUncompressed);
    out.u32(imageSize);
    out.u32(kPixelsPerMetre);
    out.u32(kPixelsPerMetre);
    out.u32(static_cast<std::uint32_t>(palette.size())); // colours used
    out.u32(0);                                          // all colours are important
    if (masks) {
        out.u32(0xF800);
        out.u32(0x07E0);
        out.u32(0x001F);
    }
    for (const QRgb colour : palette)
        out.u32(colour & 0x00FFFFFF); // blue, green, red, reserved
    // The rows go bottom first, matching the positive height in the header.
    for (int y = height - 1; y >= 0; --y)
        appendRow(bytes, picture, y, depth);
    return bytes;
}

} // namespace zov
