/*
 * Compresses and expands LZHUF data held in strings or files. The Encoder fills a ring of spaces
 * plus a look-ahead and lets the MatchFinder pick, at each step, a literal byte or a match; every
 * choice goes through the shared adaptive HuffmanModel into a BitWriter. The Decoder does the same
 * steps in reverse: it walks the same model bit by bit, copies matches out of its own ring, and
 * hands output to a ByteSink in 64 KiB chunks. The file forms read the whole source into memory
 * and only then create the target.
 */
#include "lzhuf.h"

#include "file_io.h"
#include "lzhuf_bits.h"
#include "lzhuf_huffman.h"
#include "lzhuf_match_finder.h"

#include <memory>

namespace zov {

using namespace lzhuf;

namespace {

// The length goes most significant byte first, so 0x00012345 gives the bytes 1F 00 01 23 45.
void appendHeader(std::string& out, std::uint32_t length) {
    out.push_back(static_cast<char>(kLzhufSignature));
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(length >> shift));
}

class Encoder {
public:
    Encoder(std::string_view data, std::string& out) : data_(data), bits_(out) {}

    void run();

private:
    void sendSymbol(int symbol) {
        const Code code = model_.code(symbol);
        bits_.put(code.bits, code.length);
        model_.update(symbol);
    }

    // The upper 6 bits pick a fixed prefix code and the low 6 bits follow raw. For position 300,
    // group 4 has code 0x50 and length 5, so the prefix is 01010 and the output is 01010 101100,
    // 11 bits.
    void sendPosition(int position) {
        const PositionCode group = positionCodes()[position >> 6];
        const std::uint32_t prefix = group.code >> (8 - group.length);
        bits_.put((prefix << 6) | (position & 0x3F), group.length + 6);
    }

    std::string_view data_;
    BitWriter bits_;
    HuffmanModel model_;
    MatchFinder finder_;
};

// s is the oldest ring slot, overwritten next, and r is the current string; len counts the bytes
// still in the look-ahead.
void Encoder::run() {
    std::uint8_t* ring = finder_.ring();
    int s = 0;
    int r = kRingSize - kLookAhead;
    for (int i = s; i < r; ++i)
        ring[i] = ' ';
    std::size_t next = 0;
    int len = 0;
    for (; len < kLookAhead && next < data_.size(); ++len)
        ring[r + len] = static_cast<std::uint8_t>(data_[next++]);
    // The strings of spaces before the first byte are in the trees, so early text can match them.
    for (int i = 1; i <= kLookAhead; ++i)
        finder_.insert(r - i);
    // r is inserted last, so the match found for it is the one the first step uses.
    finder_.insert(r);
    do {
        // Near the end the look-ahead holds fewer than 15 real bytes, so a longer reported match
        // would reach stale ring bytes.
        int matchLength = std::min(finder_.matchLength(), len);
        // Matches of up to kThreshold bytes cost more than literals; a match of L bytes is symbol
        // 253 + L, so 3 gives 256 and 15 gives 268.
        if (matchLength <= kThreshold) {
            matchLength = 1;
            sendSymbol(ring[r]);
        } else {
            sendSymbol(255 - kThreshold + matchLength);
            sendPosition(finder_.matchPosition());
        }
        // Each byte consumed frees the oldest slot: its string leaves the trees before store
        // overwrites it, then the new current string goes in.
        int i = 0;
        for (; i < matchLength && next < data_.size(); ++i) {
            finder_.remove(s);
            finder_.store(s, static_cast<std::uint8_t>(data_[next++]));
            s = (s + 1) & (kRingSize - 1);
            r = (r + 1) & (kRingSize - 1);
            finder_.insert(r);
        }
        // At the end of the data the look-ahead drains.
        for (; i < matchLength; ++i) {
            finder_.remove(s);
            s = (s + 1) & (kRingSize - 1);
            r = (r + 1) & (kRingSize - 1);
            if (--len > 0) finder_.insert(r);
        }
    } while (len > 0);
    bits_.finish();
}

class Decoder {
public:
    Decoder(std::string_view stream, const ByteSink& sink) : bits_(stream), sink_(sink) {}

    bool run(std::uint32_t length);

private:
    // The leaf entry is kNodes + symbol, so any value of kNodes or more ends the walk. update runs
    // after each symbol, just as the encoder does, so both trees stay the same.
    int receiveSymbol() {
        // One bit per level picks the first or the second child, from the root down to a leaf.
        int entry = model_.children(kRoot);
        while (entry < kNodes)
            entry = model_.children(entry + bits_.bit());
        const int symbol = entry - kNodes;
        model_.update(symbol);
        return symbol;
    }

    // After 8 bits the group and its code length L are known. L - 2 more bits complete the low 6.
    // For 300 the first byte is 0x55, giving group 4 and L 5; then 3 more bits 100 give (0x55 << 3
    // | 4) & 0x3F = 44, and 4 << 6 | 44 = 300.
    int receivePosition() {
        unsigned first = bits_.bits(8);
        const PositionDecode group = positionDecodes()[first];
        first = (first << (group.length - 2)) | bits_.bits(group.length - 2);
        return (group.group << 6) | static_cast<int>(first & 0x3F);
    }

    // Each byte also goes into the ring, so later matches can copy it; a full chunk is flushed at
    // once, and a sink failure is passed up.
    bool emit(std::uint8_t byte) {
        ring_[r_] = byte;
        r_ = (r_ + 1) & (kRingSize - 1);
        chunk_[used_++] = static_cast<char>(byte);
        return used_ < chunk_.size() || flush();
    }

    // used_ is reset even when the sink fails; an empty chunk counts as written without calling
    // the sink.
    bool flush() {
        const bool written = used_ == 0 || sink_(std::string_view(chunk_.data(), used_));
        used_ = 0;
        return written;
    }

    BitReader bits_;
    const ByteSink& sink_;
    HuffmanModel model_;
    std::array<std::uint8_t, kRingSize> ring_{};
    // Starts at 4081 over a ring of spaces, as the encoder's r does, so positions mean the same on
    // both sides.
    int r_ = kRingSize - kLookAhead;
    std::array<char, 1 << 16> chunk_{};
    std::size_t used_ = 0;
};

bool Decoder::run(std::uint32_t length) {
    for (int i = 0; i < kRingSize - kLookAhead; ++i)
        ring_[i] = ' ';
    std::uint32_t count = 0;
    while (count < length) {
        const int symbol = receiveSymbol();
        if (symbol < 256) {
            if (!emit(static_cast<std::uint8_t>(symbol))) return false;
            ++count;
            continue;
        }
        // The stored position is distance minus 1. The copy goes byte by byte, so a match that
        // overlaps its own output repeats the bytes it has just written.
        const int start = (r_ - receivePosition() - 1) & (kRingSize - 1);
        const int matchLength = symbol - 255 + kThreshold;
        // A damaged stream may reach past the recorded length; the output stops there.
        for (int k = 0; k < matchLength && count < length; ++k, ++count)
            if (!emit(ring_[(start + k) & (kRingSize - 1)])) return false;
    }
    return flush();
}

} // namespace

std::string_view describe(CodecStatus status) {
    switch (status) {
    case CodecStatus::Ok:
        return "done";
    case CodecStatus::SourceUnreadable:
        return "the source cannot be read";
    case CodecStatus::TargetUnwritable:
        return "the target cannot be created";
    case CodecStatus::WriteFailed:
        return "writing the target failed";
    case CodecStatus::EmptySource:
        return "the source is empty";
    case CodecStatus::SourceTooLarge:
        return "the source is 4 GiB or more";
    case CodecStatus::BadSignature:
        return "not LZHUF data";
    case CodecStatus::ZeroLength:
        return "no length recorded";
    case CodecStatus::OverLimit:
        return "the recorded length is above the limit";
    }
    return "unknown";
}

// The header is appended before the empty check, so EmptySource still leaves the 5-byte header in
// out.
CodecStatus compressBytes(std::string_view data, std::string& out) {
    out.clear();
    if (data.size() > kLzhufMaxLength) return CodecStatus::SourceTooLarge;
    out.reserve(kLzhufHeaderSize + data.size() + data.size() / 8 + 16);
    appendHeader(out, static_cast<std::uint32_t>(data.size()));
    if (data.empty()) return CodecStatus::EmptySource;
    // About 70 KB of tables: kept off the stack.
    auto encoder = std::make_unique<Encoder>(data, out);
    encoder->run();
    return CodecStatus::Ok;
}

// Reads the 4 length bytes back most significant first, as appendHeader wrote them.
std::optional<std::uint32_t> lzhufRecordedLength(std::string_view header) {
    if (header.size() < kLzhufHeaderSize ||
        static_cast<unsigned char>(header[0]) != kLzhufSignature)
        return std::nullopt;
    std::uint32_t length = 0;
    for (std::size_t i = 1; i < kLzhufHeaderSize; ++i)
        length = (length << 8) | static_cast<unsigned char>(header[i]);
    return length;
}

// A correct signature with fewer than 5 bytes makes lzhufRecordedLength return nothing, and that
// is reported as ZeroLength. The limit is checked before any byte reaches the sink.
CodecStatus expandToSink(std::string_view compressed, const ByteSink& sink, std::uint64_t limit) {
    if (compressed.empty() || static_cast<unsigned char>(compressed[0]) != kLzhufSignature)
        return CodecStatus::BadSignature;
    const std::optional<std::uint32_t> length = lzhufRecordedLength(compressed);
    if (!length || *length == 0) return CodecStatus::ZeroLength;
    if (*length > limit) return CodecStatus::OverLimit;
    auto decoder = std::make_unique<Decoder>(compressed.substr(kLzhufHeaderSize), sink);
    return decoder->run(*length) ? CodecStatus::Ok : CodecStatus::WriteFailed;
}

// The sink always returns true, so WriteFailed does not come from this sink.
CodecStatus expandBytes(std::string_view compressed, std::string& out, std::uint64_t limit) {
    out.clear();
    return expandToSink(
        compressed,
        [&out](std::string_view piece) {
            out.append(piece);
            return true;
        },
        limit);
}

// The size is checked before reading when fileSize succeeds, and again after reading. The target
// is created only once the data is in memory, so a source that is too large or unreadable leaves
// the target untouched.
CodecStatus Compress(const std::string& source, const std::string& target) {
    FileDescriptor input = openForReading(source);
    if (!input.valid()) return CodecStatus::SourceUnreadable;
    const std::optional<std::uint64_t> size = fileSize(input.get());
    if (size && *size > kLzhufMaxLength) return CodecStatus::SourceTooLarge;
    const std::optional<std::string> data = readRest(input.get());
    if (!data) return CodecStatus::SourceUnreadable;
    if (data->size() > kLzhufMaxLength) return CodecStatus::SourceTooLarge;
    input.close();

    FileDescriptor output = createForWriting(target);
    if (!output.valid()) return CodecStatus::TargetUnwritable;
    std::string compressed;
    const CodecStatus status = compressBytes(*data, compressed);
    // A failed write or close replaces the codec status, which can be Ok or EmptySource.
    if (!writeAll(output.get(), compressed) || !output.close()) return CodecStatus::WriteFailed;
    return status;
}

// The target is created before the stream is checked, so BadSignature or ZeroLength leaves an
// empty target file. A limit of kLzhufMaxLength accepts any recorded length.
CodecStatus Expand(const std::string& source, const std::string& target) {
    FileDescriptor input = openForReading(source);
    if (!input.valid()) return CodecStatus::SourceUnreadable;
    const std::optional<std::string> compressed = readRest(input.get());
    if (!compressed) return CodecStatus::SourceUnreadable;
    input.close();

    FileDescriptor output = createForWriting(target);
    if (!output.valid()) return CodecStatus::TargetUnwritable;
    const int fd = output.get();
    const CodecStatus status = expandToSink(
        *compressed, [fd](std::string_view piece) { return writeAll(fd, piece); }, kLzhufMaxLength);
    // A failed close is reported only when the expansion itself succeeded; an earlier error is
    // kept.
    if (!output.close() && status == CodecStatus::Ok) return CodecStatus::WriteFailed;
    return status;
}

} // namespace zov
