/*
 * Parses a cursor file's directory of 16-byte entries, picks the entry with the largest area and
 * decodes its bytes either as PNG through Qt or as an uncompressed bitmap. The bitmap's
 * transparency comes from its own alpha or from the 1-bit mask that follows its colour rows.
 * Offsets are checked against the byte array before they are read, any failure yields no picture,
 * and the hot spot is clamped into the decoded image.
 */
#include "cursor_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zov {
namespace {

constexpr int kDirectoryHeaderSize = 6;
constexpr int kDirectoryEntrySize = 16;
constexpr int kBitmapHeaderSize = 40;
constexpr int kLargestSide = 256;

// Little-endian numbers at offsets checked by the caller.
std::uint32_t word16(const QByteArray& bytes, qsizetype at) {
    // Each byte is taken unsigned first, since QByteArray yields char, which may be signed.
    return static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8;
}
std::uint32_t word32(const QByteArray& bytes, qsizetype at) {
    return word16(bytes, at) | word16(bytes, at + 2) << 16;
}

struct Entry {
    int width = 0;
    int height = 0;
    QPoint hotSpot;
    qsizetype offset = 0;
    qsizetype size = 0;
};

// The bytes of a row of `width` pixels of `bits` each, padded to four bytes.
qsizetype rowBytes(int width, int bits) {
    // Example: 13 pixels of 4 bits are 52 bits; (52 + 31) / 32 gives 2 words, so 8 bytes.
    return (static_cast<qsizetype>(width) * bits + 31) / 32 * 4;
}

// A bitmap picture: the colour rows (bottom row first) and after them the mask rows, where a
// set bit is a transparent pixel. 32-bit pictures carry their own alpha; the mask serves when
// every alpha is 0.
QImage readBitmap(const QByteArray& data) {
    if (data.size() < kBitmapHeaderSize) return {};
    const auto headerSize = static_cast<qsizetype>(word32(data, 0));
    const auto width = static_cast<std::int32_t>(word32(data, 4));
    const auto doubleHeight = static_cast<std::int32_t>(word32(data, 8));
    const int bits = static_cast<int>(word16(data, 14));
    const std::uint32_t compression = word32(data, 16);
    const std::uint32_t coloursUsed = word32(data, 32);
    // The header height covers the colour rows and the mask rows together, so the picture is half
    // of it.
    const int height = doubleHeight / 2;
    if (headerSize < kBitmapHeaderSize || headerSize > data.size() || width <= 0 ||
        width > kLargestSide || height <= 0 || height > kLargestSide || compression != 0)
        return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return {};

    // Only depths up to 8 have a palette: the header's count capped at 2 to the bits, or all 2 to
    // the bits when the count is 0.
    const qsizetype paletteSize =
        bits <= 8 ? (coloursUsed ? std::min<qsizetype>(coloursUsed, 1 << bits) : 1 << bits) : 0;
    const qsizetype colourStart = headerSize + paletteSize * 4;
    const qsizetype colourRow = rowBytes(width, bits);
    const qsizetype maskStart = colourStart + colourRow * height;
    const qsizetype maskRow = rowBytes(width, 1);
    // A 32-bit picture may end without mask rows; every other depth needs them whole.
    const bool hasMask = maskStart + maskRow * height <= data.size();
    if (maskStart > data.size() || (!hasMask && bits != 32)) return {};

    const auto byteAt = [&](qsizetype at) { return static_cast<std::uint8_t>(data[at]); };
    QImage image(width, height, QImage::Format_ARGB32);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const qsizetype row = colourStart + colourRow * (height - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bits == 32) {
                const qsizetype at = row + x * 4;
                line[x] = qRgba(byteAt(at + 2), byteAt(at + 1), byteAt(at), byteAt(at + 3));
                anyAlpha = anyAlpha || byteAt(at + 3) != 0;
            } else if (bits == 24) {
                const qsizetype at = row + x * 3;
                line[x] = qRgb(byteAt(at + 2), byteAt(at + 1), byteAt(at));
            } else {
                const qsizetype bit = static_cast<qsizetype>(x) * bits;
                // Pixels fill each byte from the high bits down: at 4 bits, pixel 3 starts at bit
                // 12, so it is in byte 1 with shift 8 - 4 - 4 = 0.
                const int shift = 8 - bits - static_cast<int>(bit % 8);
                const int index = (byteAt(row + bit / 8) >> shift) & ((1 << bits) - 1);
                // An index beyond the palette would read past it, so the picture counts as
                // damaged.
                if (index >= paletteSize) return {};
                const qsizetype at = headerSize + index * 4;
                line[x] = qRgb(byteAt(at + 2), byteAt(at + 1), byteAt(at));
            }
        }
    }
    // Pixel alpha wins; only when every alpha is 0 does the mask decide, a set bit clearing the
    // pixel and a clear bit making it opaque.
    if (anyAlpha || !hasMask) return image;
    for (int y = 0; y < height; ++y) {
        const qsizetype row = maskStart + maskRow * (height - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const bool transparent = (byteAt(row + x / 8) >> (7 - x % 8)) & 1;
            line[x] = transparent ? 0 : (line[x] | 0xFF000000u);
        }
    }
    return image;
}

std::vector<Entry> readDirectory(const QByteArray& bytes) {
    // The header must hold the reserved 0 and type 2, the type that marks cursors.
    if (bytes.size() < kDirectoryHeaderSize || word16(bytes, 0) != 0 || word16(bytes, 2) != 2)
        return {};
    const int count = static_cast<int>(word16(bytes, 4));
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = kDirectoryHeaderSize + static_cast<qsizetype>(i) * kDirectoryEntrySize;
        if (at + kDirectoryEntrySize > bytes.size()) return {};
        Entry entry;
        // A side byte of 0 stands for 256.
        entry.width = static_cast<std::uint8_t>(bytes[at]) ? static_cast<std::uint8_t>(bytes[at])
                                                           : kLargestSide;
        entry.height = static_cast<std::uint8_t>(bytes[at + 1])
                           ? static_cast<std::uint8_t>(bytes[at + 1])
                           : kLargestSide;
        // In cursor entries the two fields that icons use for planes and bit count hold the hot
        // spot.
        entry.hotSpot = QPoint(static_cast<int>(word16(bytes, at + 4)),
                               static_cast<int>(word16(bytes, at + 6)));
        entry.size = static_cast<qsizetype>(word32(bytes, at + 8));
        entry.offset = static_cast<qsizetype>(word32(bytes, at + 12));
        // Written as a subtraction so that offset plus size cannot overflow; one entry outside the
        // bytes rejects the whole file.
        if (entry.offset > bytes.size() || entry.size > bytes.size() - entry.offset) return {};
        entries.push_back(entry);
    }
    return entries;
}

} // namespace

std::optional<CursorPicture> readCursorFile(const QByteArray& bytes) {
    const std::vector<Entry> entries = readDirectory(bytes);
    if (entries.empty()) return std::nullopt;
    const Entry& largest =
        *std::max_element(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.width * a.height < b.width * b.height;
        });
    const QByteArray data = bytes.mid(largest.offset, largest.size);
    // PNG data is told apart by its signature, not by anything in the directory entry.
    QImage image = data.startsWith("\x89PNG") ? QImage::fromData(data, "PNG") : readBitmap(data);
    if (image.isNull()) return std::nullopt;
    image = image.convertToFormat(QImage::Format_ARGB32);
    // The hot spot comes from the directory, not the picture, so it is clamped into the image's
    // bounds.
    const QPoint hotSpot(std::clamp(largest.hotSpot.x(), 0, image.width() - 1),
                         std::clamp(largest.hotSpot.y(), 0, image.height() - 1));
    return CursorPicture{image, hotSpot};
}

} // namespace zov
