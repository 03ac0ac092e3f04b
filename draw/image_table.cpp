/*
 * Keeps the image slots and one scratch bitmap, and maps a designation word to the bitmap it
 * names. Slots are filled lazily: at creates a bitmap in an empty slot, release empties it, and
 * resolveImage sends negative numbers to slots and others to window back bitmaps.
 */
#include "image_table.h"

#include "desktop.h"
#include "engine.h"
#include "eval_int.h"

namespace zov {
namespace {

// A designation that names nothing reads as this.
constexpr int kNoDesignation = -10000;

} // namespace

// A new image starts as one black pixel at 24 bits, so it is never a null picture.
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

// The slot must lie in 0 to kImageSlots - 1; reading an empty slot creates its bitmap.
Bitmap& ImageTable::at(int slot) {
    auto& entry = slots_[static_cast<std::size_t>(slot)].bitmap;
    if (!entry) entry = std::make_unique<Bitmap>(newImageBitmap());
    return *entry;
}

// Only the first kCreatableImageSlots slots are searched; gives the lowest empty one, or nullopt
// when all are taken.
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
    slots_[static_cast<std::size_t>(slot)].bitmap.reset();
}

Bitmap& ImageTable::scratch() {
    if (!scratch_) scratch_ = std::make_unique<Bitmap>(newImageBitmap());
    return *scratch_;
}

Bitmap* resolveImage(Engine& engine, std::string_view designation) {
    const Desktop& desktop = desktopOf(engine);
    if (designation.starts_with('m'))
        return desktop.inUse(0) ? &desktopOf(engine).table[0].backBitmap : nullptr;
    const int number = EvalInt(designation, kNoDesignation);
    if (number >= 0 && number < kWindowSlots)
        return desktop.inUse(number)
                   ? &desktopOf(engine).table[static_cast<std::size_t>(number)].backBitmap
                   : nullptr;
    // Negative numbers count image slots from -1, so "-3" gives slot 2, created if empty.
    if (number < 0 && number >= -kImageSlots) return &stateOf<ImageTable>(engine).at(-number - 1);
    return nullptr;
}

} // namespace zov
