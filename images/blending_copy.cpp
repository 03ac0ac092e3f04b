// The blending copy: per-channel opacity, a transparent key colour, channel byte offsets and the
// effect modes (0 blend, 1 channel cycle, 2 hold, 3 doubling; other modes write nothing).
#include "blend_row.h"
#include "copy_walk.h"
#include "image_transforms.h"
#include "pixel_bytes.h"

namespace zov {
namespace {

constexpr QRgb kChannelBits = 0x00FFFFFF;

// The blue, green and red bytes of a source column read as a 24-bit row lays them out (three
// bytes a pixel), each moved by its byte offset (E6..E8), as a pixel word 0x00RRGGBB. A column
// with a byte outside the row is not read.
class SourceBytes {
public:
    SourceBytes(const DrawParameters& parameters, std::int64_t width)
        : offsets_{parameters.effects[6], parameters.effects[7], parameters.effects[8]},
          width_(width) {
        for (const std::int64_t offset : offsets_)
            shifted_ = shifted_ || offset != 0;
    }
    bool shifted() const { return shifted_; }

    // Shifted: whether any byte offset is not 0 (a template argument, so that the loop of plain
    // copies carries nothing of the byte-wise reading).
    template <bool Shifted>
    bool read(const std::uint8_t* row, std::int64_t column, QRgb& word) const {
        if constexpr (!Shifted) {
            if (column < 0 || column >= width_) return false;
            word = reinterpret_cast<const QRgb*>(row)[column] & kChannelBits;
            return true;
        } else {
            word = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                const std::int64_t index = 3 * column + static_cast<std::int64_t>(c) + offsets_[c];
                if (index < 0 || index >= 3 * width_) return false;
                word |= QRgb{row[index / 3 * 4 + index % 3]} << (8 * c);
            }
            return true;
        }
    }

private:
    std::array<std::int64_t, 3> offsets_;
    std::int64_t width_;
    bool shifted_ = false;
};

// One blending copy's state: what each row of the walk needs, and the counter and held bytes
// that modes 1 and 2 carry from pixel to pixel through the whole copy. Pixels are handled as
// words 0xFFRRGGBB, channel c (0 blue, 1 green, 2 red) in bits 8c to 8c + 7.
class BlendingPass {
public:
    BlendingPass(const QImage& source, QImage& target, const PixelRect& from, const PixelRect& to,
                 const DrawParameters& parameters)
        : in_(readableRows(source)), out_(writableRows(target)), sourceX_(from.x), targetX_(to.x),
          reader_(parameters, in_.width), cycle_(parameters.effects[9]) {
        for (std::size_t c = 0; c < 3; ++c) {
            const int opacity = parameters.effects[3 + c];
            if (opacity > 0) partBits_ |= QRgb{0xFF} << (8 * c);
            // A channel that takes no part is blended at 0 %: it stays as it is.
            opacity_[c] = opacity > 0 ? opacity : 0;
            blend_[c] = BlendTable(opacity_[c]);
            rowBlending_ = rowBlending_ && fitsBlendRow(opacity_[c]);
        }
    }

    // Whether each column takes the source column at the same distance: with no key, no byte
    // offsets and opacities up to 100, mode 0 can then blend each row as one run.
    void setStraight(bool straight) { rowBlending_ = rowBlending_ && straight; }

    void setKey(QRgb key) {
        keyed_ = true;
        key_ = key & kChannelBits;
    }

    bool shifted() const { return reader_.shifted(); }

    template <int Mode, bool Shifted>
    void row(std::int64_t targetY, std::int64_t sourceY, const ColumnCursor& columns) {
        if (sourceY < 0 || sourceY >= in_.height) return;
        const std::uint8_t* sourceRow = in_.row(sourceY);
        auto* targetRow = reinterpret_cast<QRgb*>(out_.row(targetY));
        if constexpr (Mode == 0 && !Shifted)
            if (rowBlending_ && !keyed_ && blendRun(targetRow, sourceRow, columns)) return;
        auto* rowBelow =
            targetY + 1 < out_.height ? reinterpret_cast<QRgb*>(out_.row(targetY + 1)) : nullptr;
        // Locals, so that the compiler need not reload them after each pixel written.
        const SourceBytes reader = reader_;
        const bool keyed = keyed_;
        const QRgb key = key_;
        const QRgb partBits = partBits_;
        const std::int64_t targetWidth = out_.width;
        std::int64_t counter = counter_;
        QRgb held = held_;
        columns.forEach([&](std::int64_t x, std::int64_t sourceX) {
            QRgb source = 0;
            // The source column is kept to 16 bits, as the copy has always addressed it.
            if (!reader.template read<Shifted>(sourceRow, static_cast<std::int16_t>(sourceX),
                                               source))
                return;
            if (keyed && source == key) return;
            QRgb& pixel = targetRow[x];
            if constexpr (Mode == 0) {
                pixel = blendPixel(pixel, source);
            } else if constexpr (Mode == 1) {
                counter = counter + 1 > cycle_ ? 0 : counter + 1;
                if (counter < 3) {
                    const QRgb channel = QRgb{0xFF} << (8 * counter);
                    pixel = (pixel & ~channel) | (blendPixel(pixel, source) & channel);
                }
            } else if constexpr (Mode == 2) {
                counter = counter + 1 > cycle_ ? 0 : counter + 1;
                if (counter == 0)
                    held = (held & ~partBits) | (blendPixel(pixel, source) & partBits);
                pixel = (pixel & ~kChannelBits) | held;
            } else {
                const QRgb blended = blendPixel(pixel, source) & partBits;
                const bool right = x + 1 < targetWidth;
                for (QRgb* block :
                     {&pixel, right ? &pixel + 1 : nullptr, rowBelow ? rowBelow + x : nullptr,
                      rowBelow && right ? rowBelow + x + 1 : nullptr})
                    if (block) *block = (*block & ~partBits) | blended;
            }
        });
        counter_ = counter;
        held_ = held;
    }

private:
    // Blends the row's columns as one run. Column u takes source column sx + u, which the 16-bit
    // truncation leaves as it is while below 32768: past that the pixel-wise loop runs instead.
    bool blendRun(QRgb* targetRow, const std::uint8_t* sourceRow,
                  const ColumnCursor& columns) const {
        const std::int64_t first = columns.first(); // sx + first is not negative
        const std::int64_t end = std::min(columns.end(), in_.width - sourceX_);
        if (sourceX_ + end > 32768) return false;
        if (first < end)
            blendRow(targetRow + targetX_ + first,
                     reinterpret_cast<const QRgb*>(sourceRow) + sourceX_ + first, end - first,
                     opacity_);
        return true;
    }

    QRgb blendPixel(QRgb target, QRgb source) const {
        return (target & ~kChannelBits) | blendChannel<0>(target, source) |
               blendChannel<1>(target, source) | blendChannel<2>(target, source);
    }
    template <unsigned Channel> QRgb blendChannel(QRgb target, QRgb source) const {
        constexpr unsigned shift = 8 * Channel;
        return QRgb{blend_[Channel](static_cast<std::uint8_t>(target >> shift),
                                    static_cast<std::uint8_t>(source >> shift))}
               << shift;
    }

    PixelRows<const std::uint8_t> in_;
    PixelRows<std::uint8_t> out_;
    std::int64_t sourceX_;
    std::int64_t targetX_;
    SourceBytes reader_;
    std::int64_t cycle_;
    QRgb partBits_ = 0; // the channels whose opacity is above 0
    std::array<int, 3> opacity_{};
    bool rowBlending_ = true;
    std::array<BlendTable, 3> blend_{BlendTable(0), BlendTable(0), BlendTable(0)};
    bool keyed_ = false;
    QRgb key_ = 0;
    std::int64_t counter_ = 0;
    QRgb held_ = 0;
};

template <int Mode> void blendRows(CopyWalk& walk, BlendingPass& pass) {
    if (pass.shifted())
        walk.run([&](std::int64_t targetY, std::int64_t sourceY, const ColumnCursor& columns) {
            pass.row<Mode, true>(targetY, sourceY, columns);
        });
    else
        walk.run([&](std::int64_t targetY, std::int64_t sourceY, const ColumnCursor& columns) {
            pass.row<Mode, false>(targetY, sourceY, columns);
        });
}

} // namespace

void blendingCopy(Bitmap& source, Bitmap& target, PixelRect from, PixelRect to, bool useKey,
                  std::int64_t keyColour, const DrawParameters& parameters) {
    convertBitmap(source, 24);
    convertBitmap(target, 24);
    if (from.x > source.pixels.width() || from.y > source.pixels.height()) return;
    growToCover(source, from);
    growToCover(target, to);
    blendingCopyAsItIs(source, target, from, to, useKey, keyColour, parameters);
}

void blendingCopyAsItIs(Bitmap& source, Bitmap& target, PixelRect from, PixelRect to, bool useKey,
                        std::int64_t keyColour, const DrawParameters& parameters) {
    convertBitmap(source, 24);
    convertBitmap(target, 24);
    const int mode = parameters.effects[0];
    if (mode < 0 || mode > 3) return;

    const QImage sourceImage = source.pixels; // stays as it was when the target is the same
    BlendingPass pass(sourceImage, target.pixels, from, to, parameters);
    if (useKey && keyColour != -1) pass.setKey(toQRgb(static_cast<std::uint32_t>(keyColour)));
    // Key -1 is the colour of the source's first copied pixel (none when that lies outside).
    if (useKey && keyColour == -1 && from.x >= 0 && from.y >= 0 && from.x < sourceImage.width() &&
        from.y < sourceImage.height())
        pass.setKey(sourceImage.pixel(from.x, from.y));

    const std::int64_t extra = mode == 3 ? 1 : 0;
    CopyWalk walk(from, to, parameters, walkStep(parameters.effects[1] + extra),
                  walkStep(parameters.effects[2] + extra), true, target.pixels.size());
    pass.setStraight(walk.straight());
    switch (mode) {
    case 0:
        return blendRows<0>(walk, pass);
    case 1:
        return blendRows<1>(walk, pass);
    case 2:
        return blendRows<2>(walk, pass);
    default:
        return blendRows<3>(walk, pass);
    }
}

} // namespace zov
