// The walk shared by the scaled and the blending copy: which destination rows and columns a copy
// visits and which source row and column each takes (the scaled position plus the deform shift).
// All positions are 64-bit so that no script value can overflow them.
#pragma once

#include "image_transforms.h"

#include <algorithm>
#include <cstdint>

namespace zov {

// The compiler's 128-bit integer, for products that do not fit in 64 bits.
__extension__ typedef __int128 WideProduct;

// a * b / divisor rounded toward zero (divisor > 0), exact where a * b needs more than 64 bits.
inline std::int64_t mulDiv(std::int64_t a, std::int64_t b, std::int64_t divisor) {
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product)) return product / divisor;
    return static_cast<std::int64_t>(static_cast<WideProduct>(a) * b / divisor);
}

// The deform shift of the source column for destination column u of row h in a dw by dh
// rectangle: D0 at the top-left corner, -D1 at the top-right, D2 at the bottom-left and -D3 at
// the bottom-right, each quotient rounded toward zero; corner values below 1 count as 0.
class DeformOffset {
public:
    DeformOffset(const std::array<int, 4>& corners, std::int64_t dw, std::int64_t dh)
        : dw_(dw), dh_(dh), area_(std::max<std::int64_t>(1, dw * dh)) {
        for (std::size_t i = 0; i < corners.size(); ++i) {
            corners_[i] = corners[i] >= 1 ? corners[i] : 0;
            active_ = active_ || corners_[i] != 0;
        }
    }
    bool active() const { return active_; }
    void setRow(std::int64_t h) {
        topLeft_ = (dh_ - h) * corners_[0];
        topRight_ = (dh_ - h) * corners_[1];
        bottomLeft_ = h * corners_[2];
        bottomRight_ = h * corners_[3];
    }
    std::int64_t at(std::int64_t u) const {
        return mulDiv(dw_ - u, topLeft_, area_) - mulDiv(u, topRight_, area_) -
               mulDiv(u, bottomRight_, area_) + mulDiv(dw_ - u, bottomLeft_, area_);
    }

private:
    std::int64_t dw_;
    std::int64_t dh_;
    std::int64_t area_;
    std::array<std::int64_t, 4> corners_{};
    bool active_ = false;
    std::int64_t topLeft_ = 0;
    std::int64_t topRight_ = 0;
    std::int64_t bottomLeft_ = 0;
    std::int64_t bottomRight_ = 0;
};

// The columns u = first, first + step, ... below end of one destination row and the source
// column of each: sx + u * sw / dw (rounded toward zero) + the deform shift. The scaled part is
// kept as a running quotient and remainder: no division per pixel.
class ColumnCursor {
public:
    ColumnCursor(std::int64_t first, std::int64_t end, std::int64_t step, const PixelRect& from,
                 const PixelRect& to, const DeformOffset& deform)
        : first_(first), end_(end), step_(step), sourceX_(from.x), targetX_(to.x), dw_(to.w),
          sign_(from.w < 0 ? -1 : 1), deform_(deform) {
        if (first_ >= end_) return; // nothing to visit; to.w may be 0
        const std::int64_t span = sign_ * std::int64_t{from.w};
        quotient_ = first_ * span / dw_;
        remainder_ = first_ * span % dw_;
        stepQuotient_ = step_ * span / dw_;
        stepRemainder_ = step_ * span % dw_;
    }
    std::int64_t first() const { return first_; }
    std::int64_t end() const { return end_; }

    // Calls visit(targetX, sourceX) for each column, in order.
    template <typename Visit> void forEach(Visit&& visit) const {
        if (deform_.active()) return forEachDeformed(visit);
        std::int64_t sourceX = sourceX_ + sign_ * quotient_;
        std::int64_t remainder = remainder_;
        const std::int64_t sourceStep = sign_ * stepQuotient_;
        const std::int64_t end = targetX_ + end_;
        for (std::int64_t targetX = targetX_ + first_; targetX < end; targetX += step_) {
            visit(targetX, sourceX);
            sourceX += sourceStep;
            remainder += stepRemainder_;
            if (remainder >= dw_) {
                remainder -= dw_;
                sourceX += sign_;
            }
        }
    }

private:
    template <typename Visit> void forEachDeformed(Visit&& visit) const {
        std::int64_t quotient = quotient_;
        std::int64_t remainder = remainder_;
        for (std::int64_t u = first_; u < end_; u += step_) {
            visit(targetX_ + u, sourceX_ + sign_ * quotient + deform_.at(u));
            quotient += stepQuotient_;
            remainder += stepRemainder_;
            if (remainder >= dw_) {
                remainder -= dw_;
                ++quotient;
            }
        }
    }

    std::int64_t first_;
    std::int64_t end_;
    std::int64_t step_;
    std::int64_t sourceX_;
    std::int64_t targetX_;
    std::int64_t dw_;
    std::int64_t sign_;
    const DeformOffset& deform_;
    std::int64_t quotient_ = 0;
    std::int64_t remainder_ = 0;
    std::int64_t stepQuotient_ = 0;
    std::int64_t stepRemainder_ = 0;
};

// A step that would never advance (0 or less) advances by one.
inline std::int64_t walkStep(std::int64_t step) {
    return std::max<std::int64_t>(1, step);
}

// The first of 0, step, 2 step, ... that is at least `lowest`.
inline std::int64_t firstStepFrom(std::int64_t lowest, std::int64_t step) {
    return lowest <= 0 ? 0 : (lowest + step - 1) / step * step;
}

// The rows and columns a copy from `from` to `to` visits, given the target's size. Rows with
// sy + h or dy + h negative are left out, and so are columns with sx + u or dx + u negative
// when `testColumns`; otherwise only columns whose 2 by 2 block misses the target's left edge.
// Rows and columns whose (first) target pixel lies past the target's right or bottom edge are
// never visited: nothing there can be written.
class CopyWalk {
public:
    CopyWalk(const PixelRect& from, const PixelRect& to, const DrawParameters& parameters,
             std::int64_t columnStep, std::int64_t rowStep, bool testColumns, const QSize& target)
        : from_(from), to_(to), deform_(parameters.deform, to.w, to.h), columnStep_(columnStep),
          rowStep_(rowStep) {
        firstRow_ = firstStepFrom(std::max(-std::int64_t{from.y}, -std::int64_t{to.y}), rowStep);
        endRow_ = std::min<std::int64_t>(to.h, std::int64_t{target.height()} - to.y);
        const std::int64_t lowest = testColumns
                                        ? std::max(-std::int64_t{from.x}, -std::int64_t{to.x})
                                        : -std::int64_t{to.x} - 1;
        firstColumn_ = firstStepFrom(lowest, columnStep);
        endColumn_ = std::min<std::int64_t>(to.w, std::int64_t{target.width()} - to.x);
    }

    // Whether each visited column takes the source column at the same distance (no scaling, no
    // deform shift, every column): the row can be copied as one block.
    bool straight() const { return from_.w == to_.w && columnStep_ == 1 && !deform_.active(); }

    // Whether every column of a row is visited, with no deform shift, and takes a source column
    // inside a row `sourceWidth` wide: each row then depends on its source row alone.
    bool fillsRows(std::int64_t sourceWidth) const {
        if (columnStep_ != 1 || deform_.active() || firstColumn_ >= endColumn_) return false;
        const auto inside = [&](std::int64_t u) {
            const std::int64_t x = from_.x + u * from_.w / to_.w;
            return x >= 0 && x < sourceWidth;
        };
        return inside(firstColumn_) && inside(endColumn_ - 1);
    }

    // Calls visit(targetY, sourceY, columns) for each visited row.
    template <typename Visit> void run(Visit&& visit) {
        if (to_.w <= 0 || firstColumn_ >= endColumn_) return;
        for (std::int64_t h = firstRow_; h < endRow_; h += rowStep_) {
            deform_.setRow(h);
            visit(to_.y + h, from_.y + h * from_.h / to_.h,
                  ColumnCursor(firstColumn_, endColumn_, columnStep_, from_, to_, deform_));
        }
    }

private:
    PixelRect from_;
    PixelRect to_;
    DeformOffset deform_;
    std::int64_t columnStep_;
    std::int64_t rowStep_;
    std::int64_t firstRow_ = 0;
    std::int64_t endRow_ = 0;
    std::int64_t firstColumn_ = 0;
    std::int64_t endColumn_ = 0;
};

} // namespace zov
