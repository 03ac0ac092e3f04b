// The blend step over a run of pixels, for plain rows of the blending copy: four pixels at a
// time where the processor has SSE2, exact like the byte-wise step.
#pragma once

#include <QRgb>
#include <array>
#include <cstdint>

namespace zov {

// The opacities blendRow accepts: 0 (the channel stays) to 100.
inline bool fitsBlendRow(int opacity) {
    return opacity >= 0 && opacity <= 100;
}

// Each channel c of target[i] := d + (s - d) * opacity[c] / 100 with s from source[i], for i
// below count. The buffers must not overlap.
void blendRow(QRgb* target, const QRgb* source, std::int64_t count,
              const std::array<int, 3>& opacity);

} // namespace zov
