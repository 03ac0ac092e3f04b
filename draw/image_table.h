// The off-screen images scripts draw on, the shared scratch bitmap and the drawing parameters
// kept between statements: the state of the draw area (stateOf<ImageTable>). Every command that names a drawing surface reads its designation
// with `resolveImage`:
//   "m..."          the main window's back bitmap
//   0 to 254        the back bitmap of that window, when the window exists
//   -1 to -256      image slot -n - 1, created on first use as a 1 by 1 black 24-bit bitmap
#pragma once

#include "bitmap.h"
#include "image_transforms.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>

namespace zov {

class Engine;

inline constexpr int kImageSlots = 256;
// `mem create` hands out slots 0 to 254; slot 255 is reached only by its designation.
inline constexpr int kCreatableImageSlots = 255;

// One entry of the image table: empty, or holding a bitmap.
struct ImageSlot {
    std::unique_ptr<Bitmap> bitmap;
};

// The bitmap a new image slot starts with: 1 by 1, black, 24 bits per pixel.
Bitmap newImageBitmap();

class ImageTable {
public:
    bool exists(int slot) const;
    // The bitmap of `slot` (0 to 255), created when the slot is empty.
    Bitmap& at(int slot);
    // Creates the lowest empty slot among the creatable ones; nothing when all are taken.
    std::optional<int> createLowest();
    void release(int slot);

    // A temporary bitmap for one statement's work, released when the work is done.
    Bitmap& scratch();
    void releaseScratch() { scratch_.reset(); }
    bool hasScratch() const { return scratch_ != nullptr; }

    DrawParameters parameters;

private:
    std::array<ImageSlot, kImageSlots> slots_;
    std::unique_ptr<Bitmap> scratch_;
};

// The designation -1 to -256 of slot 0 to 255, and back.
inline int designationOfSlot(int slot) {
    return -slot - 1;
}

// The drawing surface a designation names, or null when it names none. Image slots named by
// it are created on first use. The pointer stays valid until the slot is released or the
// window closes.
Bitmap* resolveImage(Engine& engine, std::string_view designation);

} // namespace zov
