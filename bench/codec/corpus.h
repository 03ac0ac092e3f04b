// The benchmark corpus: text, source code and a bitmap, generated from a fixed seed so that every
// run measures the same bytes.
#pragma once

#include <cstddef>
#include <string>

namespace bench {

std::string proseText(std::size_t size);
std::string sourceCode(std::size_t size);
// A 24-bit BMP of about `size` bytes: gradients, flat shapes, some noise.
std::string bitmapImage(std::size_t size);

} // namespace bench
