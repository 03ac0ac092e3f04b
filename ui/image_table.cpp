/*
 * Keeps the draw command's bitmaps in fixed image slots plus one scratch bitmap, each made on
 * first use as a 1×1 black 24-bit image, and maps a designation to a bitmap. A designation
 * starting with 'm', or the index of a window in use, gives that window's back bitmap. A negative
 * number gives an image slot, created if empty. Releasing a slot clears the drawing target when it
 * pointed there.
 */
#include "image_table.h"

#include "desktop.h"
#include "eval_int.h"

namespace zov {
namespace {

// A designation that names nothing reads as this.
constexpr int kNoDesignation = -10000;

} // namespace

Bitmap newImageBitmap() {
    Bitmap bitmap;
    bitmap.pixels = QImage(1, 1, QImage::Format_RGB32);
    bitmap.pixels.fill(Qt::black);
    bitmap.depth = 24;
    return bitmap;
}

bool ImageTable::exists(int slot) const {
    return slot >= 0 && slot < kImageSlots && slots_[static_cast<std::size_t>(slot)].bitmap;
}

Bitmap& ImageTable::at(int slot) {
    auto& entry = slots_[static_cast<std::size_t>(slot)].bitmap;
    // Any in-range slot is filled on demand, so a designation can reach a slot never created.
    if (!entry) entry = std::make_unique<Bitmap>(newImageBitmap());
    return *entry;
}

std::optional<int> ImageTable::createLowest() {
    for (int slot = 0; slot < kCreatableImageSlots; ++slot) {
        if (exists(slot)) continue;
        at(slot);
        return slot;
    }
    return std::nullopt;
}

void ImageTable::release(int slot) {
    if (slot < 0 || slot >= kImageSlots) return;
    Bitmap* bitmap = slots_[static_cast<std::size_t>(slot)].bitmap.get();
    // Without this, the draw command's target would point into the freed bitmap.
    if (bitmap && bitmap == target) target = nullptr;
    slots_[static_cast<std::size_t>(slot)].bitmap.reset();
}

void ImageTable::releaseAtUnload() {
    for (int slot = 0; slot < kCreatableImageSlots; ++slot)
        release(slot);
    releaseScratch();
}

Bitmap& ImageTable::scratch() {
    if (!scratch_) scratch_ = std::make_unique<Bitmap>(newImageBitmap());
    return *scratch_;
}

Bitmap* resolveImage(Desktop& desktop, std::string_view designation) {
    if (designation.starts_with('m'))
        return desktop.inUse(0) ? &desktop.table[0].backBitmap : nullptr;
    const int number = EvalInt(designation, kNoDesignation);
    if (number >= 0 && number < kWindowSlots)
        return desktop.inUse(number) ? &desktop.table[static_cast<std::size_t>(number)].backBitmap
                                     : nullptr;
    // -1 gives slot 0, -5 gives slot 4.
    if (number < 0 && number >= -kImageSlots) return &desktop.images.at(-number - 1);
    return nullptr;
}

} // namespace zov
