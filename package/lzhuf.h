// The LZHUF codec: LZSS over a 4096-byte ring with matches of 3 to 15 bytes, literals and match
// lengths coded with an adaptive Huffman tree, match positions with fixed tables.
//
// Compressed format: the byte 0x1F, the uncompressed length as 4 bytes (most significant first),
// then the bit stream, most significant bit of each byte first, the last byte filled with zeros.
// Packages hold their non-media files in this format under the file name plus "__".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zov {

inline constexpr unsigned char kLzhufSignature = 0x1F;
inline constexpr std::size_t kLzhufHeaderSize = 5;
// The longest data whose length the header can record.
inline constexpr std::uint64_t kLzhufMaxLength = 0xFFFFFFFFu;

// The outcome of a compression or an expansion; only Ok is success.
enum class CodecStatus {
    Ok,
    SourceUnreadable, // the source cannot be opened or read; the target is untouched
    TargetUnwritable, // the target cannot be created
    WriteFailed,      // a write failed; the target keeps what was written before
    EmptySource,      // nothing to compress; the target holds the 5-byte header alone
    SourceTooLarge,   // 4 GiB or more: the length cannot be recorded; the target is untouched
    BadSignature,     // the data does not start with 0x1F; the target is left empty
    ZeroLength,       // the recorded length is 0; the target is left empty
    OverLimit,        // the recorded length is above the caller's limit; nothing is expanded
};

std::string_view describe(CodecStatus status);

// Compresses the file `source` into the file `target`.
CodecStatus Compress(const std::string& source, const std::string& target);

// Expands the file `source` into the file `target`. A stream that ends early reads as zero bits
// from there on: the target still gets the recorded length.
CodecStatus Expand(const std::string& source, const std::string& target);

// In-memory forms. `compressBytes` always fills `out` with the header and the stream (the header
// alone for empty data) unless the data is too large.
CodecStatus compressBytes(std::string_view data, std::string& out);
// Expands into `out`, refusing (OverLimit) a recorded length above `limit`.
CodecStatus expandBytes(std::string_view compressed, std::string& out, std::uint64_t limit);

// Expands, handing the output to `sink` in pieces; a sink that returns false stops the expansion
// with WriteFailed.
using ByteSink = std::function<bool(std::string_view)>;
CodecStatus expandToSink(std::string_view compressed, const ByteSink& sink, std::uint64_t limit);

// The length recorded in a compressed header; nothing when `header` is not one.
std::optional<std::uint32_t> lzhufRecordedLength(std::string_view header);

// The most that `compressedSize` bytes of a complete stream can hold: every symbol takes at
// least one bit and a match of at most 15 bytes at least ten, so 12 bytes per stored byte.
// A longer recorded length means a stream that ends early and would be filled up with zeros.
inline std::uint64_t lzhufLongestExpansion(std::uint64_t compressedSize) {
    return compressedSize <= kLzhufHeaderSize ? 0 : 12 * (compressedSize - kLzhufHeaderSize);
}

} // namespace zov
