// LZHUF against gzip on the same files in the same run: compression and expansion throughput of
// the file forms (MB/s, 10^6 bytes of plain data per second, best of three) and the compressed
// size as a share of the plain size. gzip is timed as a process reading and writing files, as
// Compress and Expand do.
#include "corpus.h"
#include "lzhuf.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each figure is the fastest of this many runs, so a run slowed by other work on the machine does
// not count.
constexpr int kRuns = 3;

// Returns the shortest wall-clock time of kRuns calls of step, each timed alone; the first failing
// call ends the whole process with status 1, so no row comes from a failed step.
double bestSeconds(const std::function<bool()>& step) {
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!step()) {
            std::fprintf(stderr, "a step failed\n");
            std::exit(1);
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

// Byte size of the file at path, or 0 when stat fails.
std::uint64_t sizeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
}

std::string contentOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// True only when std::system reports status 0 for the shell command.
bool shell(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

// Sizes are in bytes and times in seconds; print turns them into percentages and MB/s.
struct Row {
    std::string name;
    double plain = 0;
    double lzhufPacked = 0, lzhufIn = 0, lzhufOut = 0;
    double gzipPacked = 0, gzipIn = 0, gzipOut = 0;
};

void print(const Row& row) {
    // For a 4 MiB file (4194304 bytes, 4.19 MB) compressed in 0.05 s, the LZHUF compression column
    // shows 4.19 / 0.05 = 83.9 MB/s.
    const double mb = row.plain / 1e6;
    std::printf("%-10s %8.2f | %6.1f%% %9.1f %9.1f | %6.1f%% %9.1f %9.1f\n", row.name.c_str(), mb,
                100 * row.lzhufPacked / row.plain, mb / row.lzhufIn, mb / row.lzhufOut,
                100 * row.gzipPacked / row.plain, mb / row.gzipIn, mb / row.gzipOut);
}

} // namespace

int main(int argc, char** argv) {
    std::string folder;
    if (argc > 1) {
        folder = argv[1];
    } else {
        char pattern[] = "/tmp/codec-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) return 1;
        folder = pattern;
    }
    // The paths below are built by plain concatenation, so the folder must end with a slash.
    if (!folder.ends_with('/')) folder.push_back('/');

    const struct {
        const char* name;
        std::string data;
    } files[] = {
        {"text.txt", bench::proseText(4 << 20)},
        {"source.cpp", bench::sourceCode(4 << 20)},
        {"image.bmp", bench::bitmapImage(2 << 20)},
    };

    std::printf("%-10s %8s | %-27s | %-27s\n", "", "", "LZHUF", "gzip -6");
    std::printf("%-10s %8s | %7s %9s %9s | %7s %9s %9s\n", "file", "MB", "size", "comp MB/s",
                "exp MB/s", "size", "comp MB/s", "exp MB/s");
    // Sums bytes and seconds over all files, so its rates are total MB over total seconds,
    // weighted by file size rather than an average of the per-file rates.
    Row total{"all"};
    for (const auto& file : files) {
        const std::string plain = folder + file.name;
        // The temporary stream is destroyed at the end of this statement, which closes the file so
        // its bytes are written before Compress reads it.
        std::ofstream(plain, std::ios::binary) << file.data;
        const std::string packed = plain + "__";
        const std::string restored = plain + ".out";
        const std::string gz = plain + ".gz";
        const std::string gunzipped = plain + ".gunzip";

        Row row{file.name, static_cast<double>(file.data.size())};
        row.lzhufIn =
            bestSeconds([&] { return zov::Compress(plain, packed) == zov::CodecStatus::Ok; });
        row.lzhufOut =
            bestSeconds([&] { return zov::Expand(packed, restored) == zov::CodecStatus::Ok; });
        row.gzipIn =
            bestSeconds([&] { return shell("gzip -6 -c '" + plain + "' > '" + gz + "'"); });
        row.gzipOut =
            bestSeconds([&] { return shell("gzip -d -c '" + gz + "' > '" + gunzipped + "'"); });
        row.lzhufPacked = static_cast<double>(sizeOf(packed));
        row.gzipPacked = static_cast<double>(sizeOf(gz));
        // Checked only after all timings, and a mismatch in either codec ends the run with status
        // 1 before this file's row is printed.
        if (contentOf(restored) != file.data || contentOf(gunzipped) != file.data) {
            std::fprintf(stderr, "%s: the round trip lost data\n", file.name);
            return 1;
        }
        print(row);
        total.plain += row.plain;
        total.lzhufPacked += row.lzhufPacked;
        total.gzipPacked += row.gzipPacked;
        total.lzhufIn += row.lzhufIn;
        total.lzhufOut += row.lzhufOut;
        total.gzipIn += row.gzipIn;
        total.gzipOut += row.gzipOut;
        for (const std::string& path : {plain, packed, restored, gz, gunzipped})
            ::unlink(path.c_str());
    }
    print(total);
    // Only the folder made by mkdtemp is removed; a folder given on the command line is left in
    // place.
    if (argc <= 1) ::rmdir(folder.c_str());
    return 0;
}
