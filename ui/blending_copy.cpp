// The blending copy: per-channel opacity, a transparent key colour, channel byte offsets and the
// effect modes (0 blend, 1 channel cycle, 2 hold, 3 doubling; other modes write nothing).
#include "copy_walk.h"
#include "image_transforms.h"
#include "pixel_bytes.h"

namespace zov {
namespace {

// The blue, green and red bytes of a source column read as a 24-bit row lays them out (three
// bytes a pixel), each moved by its byte offset (E6..E8). A column with a byte outside the row is
// not read.
class SourceBytes {
public:
    SourceBytes(const DrawParameters& parameters, std::int64_t width)
        : offsets_{parameters.effects[6], parameters.effects[7], parameters.effects[8]},
          width_(width) {
        for (const std::int64_t offset : offsets_)
            shifted_ = shifted_ || offset != 0;
    }
    bool read(const std::uint8_t* row, std::int64_t column, ChannelBytes& bytes) const {
        if (!shifted_) {
            if (column < 0 || column >= width_) return false;
            bytes = pixelBytes(row + column * 4);
            return true;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            const std::int64_t index = 3 * column + static_cast<std::int64_t>(c) + offsets_[c];
            if (index < 0 || index >= 3 * width_) return false;
            bytes[c] = row[index / 3 * 4 + index % 3];
        }
        return true;
    }

private:
    std::array<std::int64_t, 3> offsets_;
    std::int64_t width_;
    bool shifted_ = false;
};

// One blending copy's state: what each row of the walk needs, and the counter and held bytes
// that modes 1 and 2 carry from pixel to pixel through the whole copy.
class BlendingPass {
public:
    BlendingPass(const QImage& source, QImage& target, const DrawParameters& parameters)
        : in_(readableRows(source)), out_(writableRows(target)), reader_(parameters, in_.width),
          cycle_(parameters.effects[9]) {
        for (std::size_t c = 0; c < 3; ++c) {
            const int opacity = parameters.effects[3 + c];
            takesPart_[c] = opacity > 0;
            // A channel that takes no part is blended at 0 %: it stays as it is.
            blend_[c] = BlendTable(takesPart_[c] ? opacity : 0);
        }
    }

    void setKey(const ChannelBytes& key) {
        keyed_ = true;
        key_ = key;
    }

    template <int Mode>
    void row(std::int64_t targetY, std::int64_t sourceY, ColumnCursor& columns) {
        if (sourceY < 0 || sourceY >= in_.height) return;
        const std::uint8_t* sourceRow = in_.row(sourceY);
        std::uint8_t* targetRow = out_.row(targetY);
        std::uint8_t* rowBelow = targetY + 1 < out_.height ? out_.row(targetY + 1) : nullptr;
        for (; columns.more(); columns.advance()) {
            ChannelBytes s;
            // The source column is kept to 16 bits, as the copy has always addressed it.
            const auto column = static_cast<std::int16_t>(columns.sourceX());
            if (!reader_.read(sourceRow, column, s)) continue;
            if (keyed_ && s == key_) continue;
            const std::int64_t x = columns.targetX();
            std::uint8_t* pixel = targetRow + x * 4;
            if constexpr (Mode == 0) {
                for (std::size_t c = 0; c < 3; ++c)
                    pixel[c] = blend_[c](pixel[c], s[c]);
            } else if constexpr (Mode == 1) {
                const std::size_t c = advanceCounter();
                if (c < 3) pixel[c] = blend_[c](pixel[c], s[c]);
            } else if constexpr (Mode == 2) {
                if (advanceCounter() == 0)
                    for (std::size_t c = 0; c < 3; ++c)
                        if (takesPart_[c]) held_[c] = blend_[c](pixel[c], s[c]);
                std::copy(held_.begin(), held_.end(), pixel);
            } else {
                const bool right = x + 1 < out_.width;
                for (std::size_t c = 0; c < 3; ++c) {
                    if (!takesPart_[c]) continue;
                    const std::uint8_t value = blend_[c](pixel[c], s[c]);
                    pixel[c] = value;
                    if (right) pixel[4 + c] = value;
                    if (!rowBelow) continue;
                    rowBelow[x * 4 + c] = value;
                    if (right) rowBelow[x * 4 + 4 + c] = value;
                }
            }
        }
    }

private:
    // n := n + 1, and 0 when it exceeds the cycle length (E9).
    std::size_t advanceCounter() {
        counter_ = counter_ + 1 > cycle_ ? 0 : counter_ + 1;
        return static_cast<std::size_t>(counter_);
    }

    PixelRows<const std::uint8_t> in_;
    PixelRows<std::uint8_t> out_;
    SourceBytes reader_;
    std::int64_t cycle_;
    std::array<bool, 3> takesPart_{};
    std::array<BlendTable, 3> blend_{BlendTable(0), BlendTable(0), BlendTable(0)};
    bool keyed_ = false;
    ChannelBytes key_{};
    std::int64_t counter_ = 0;
    ChannelBytes held_{};
};

} // namespace

void blendingCopy(Bitmap& source, Bitmap& target, PixelRect from, PixelRect to, bool useKey,
                  std::int64_t keyColour, const DrawParameters& parameters) {
    convertBitmap(source, 24);
    convertBitmap(target, 24);
    if (from.x > source.pixels.width() || from.y > source.pixels.height()) return;
    growToCover(source, from);
    growToCover(target, to);
    const int mode = parameters.effects[0];
    if (mode < 0 || mode > 3) return;

    const QImage sourceImage = source.pixels; // stays as it was when the target is the same
    BlendingPass pass(sourceImage, target.pixels, parameters);
    if (useKey && keyColour != -1) pass.setKey(colourBytes(keyColour));
    // Key -1 is the colour of the source's first copied pixel (none when that lies outside).
    if (useKey && keyColour == -1 && from.x >= 0 && from.y >= 0 && from.x < sourceImage.width() &&
        from.y < sourceImage.height())
        pass.setKey(pixelBytes(sourceImage.constScanLine(from.y) + std::int64_t{from.x} * 4));

    const std::int64_t extra = mode == 3 ? 1 : 0;
    CopyWalk walk(from, to, parameters, walkStep(parameters.effects[1] + extra),
                  walkStep(parameters.effects[2] + extra), true, target.pixels.size());
    const auto runMode = [&]<int Mode>() {
        walk.run([&](std::int64_t targetY, std::int64_t sourceY, ColumnCursor columns) {
            pass.row<Mode>(targetY, sourceY, columns);
        });
    };
    switch (mode) {
    case 0:
        runMode.template operator()<0>();
        break;
    case 1:
        runMode.template operator()<1>();
        break;
    case 2:
        runMode.template operator()<2>();
        break;
    default:
        runMode.template operator()<3>();
        break;
    }
}

} // namespace zov
