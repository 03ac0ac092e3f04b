// Megapixels per second of the image transforms on a 1920 by 1080 target, beside a plain memcpy
// of the same pixel bytes (what the memory can do at best). Figures are medians over the
// repetitions (default 21), by the thread's CPU time and, last column, by wall time:
//   image_bench [repetitions]
#include "image_transforms.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <time.h>
#include <vector>

namespace {

using zov::Bitmap;
using zov::DrawParameters;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

Bitmap noise(int width, int height, unsigned seed) {
    Bitmap bitmap;
    bitmap.pixels = QImage(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bitmap.pixels.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    return bitmap;
}

// Seconds of one run of `work`: medians over the repetitions (after one warm-up run) of the
// thread's CPU time, which a machine shared with other work disturbs little, and of wall time.
struct Timing {
    double cpu;
    double wall;
};

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double median(std::vector<double> values) {
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

Timing measure(int repetitions, const std::function<void()>& work) {
    work();
    std::vector<double> cpu;
    std::vector<double> wall;
    for (int i = 0; i < repetitions; ++i) {
        const double cpuStart = threadSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        work();
        cpu.push_back(threadSeconds() - cpuStart);
        wall.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    }
    return {median(cpu), median(wall)};
}

void report(const char* name, Timing timing) {
    const double megapixels = double{kWidth} * kHeight / 1e6;
    std::printf("%-44s %9.1f %9.3f %9.1f\n", name, megapixels / timing.cpu, timing.cpu * 1e3,
                megapixels / timing.wall);
}

} // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    Bitmap full = noise(kWidth, kHeight, 1);
    Bitmap half = noise(kWidth / 2, kHeight / 2, 2);
    Bitmap target = noise(kWidth, kHeight, 3);
    const zov::PixelRect whole{0, 0, kWidth, kHeight};
    const zov::PixelRect halfSize{0, 0, kWidth / 2, kHeight / 2};

    std::printf("%d by %d target, medians of %d runs\n", kWidth, kHeight, repetitions);
    std::printf("%-44s %9s %9s %9s\n", "", "Mpx/s", "CPU ms", "wall Mpx/s");
    const std::size_t bytes = static_cast<std::size_t>(full.pixels.sizeInBytes());
    report("memcpy of the pixel bytes", measure(repetitions, [&] {
               std::memcpy(target.pixels.bits(), full.pixels.constBits(), bytes);
           }));

    DrawParameters halfOpacity;
    halfOpacity.effects[3] = halfOpacity.effects[4] = halfOpacity.effects[5] = 50;
    report("blending copy, opacity 50, mode 0", measure(repetitions, [&] {
               zov::blendingCopy(full, target, whole, whole, false, 0, halfOpacity);
           }));

    const DrawParameters normal;
    report("scaled copy from 960 by 540, E0 = 0",
           measure(repetitions, [&] { zov::scaledCopy(half, target, halfSize, whole, normal); }));
    report("scaled copy of the same size, E0 = 0",
           measure(repetitions, [&] { zov::scaledCopy(full, target, whole, whole, normal); }));
    DrawParameters doubling;
    doubling.effects[0] = 1;
    report("scaled copy from 960 by 540, E0 = 1 (blocks)",
           measure(repetitions, [&] { zov::scaledCopy(half, target, halfSize, whole, doubling); }));

    // Keeps the copies from being optimised away.
    std::printf("checksum %08x\n", static_cast<unsigned>(target.pixels.pixel(kWidth / 3, 7)));
    return 0;
}
