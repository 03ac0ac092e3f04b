// Bit output and input of the LZHUF stream: most significant bit first; the last byte is filled
// with zero bits, and reading past the end of the stream gives zero bits.
#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

namespace zov::lzhuf {

class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(out) {}

    // Appends the low `length` bits of `bits`, the most significant first (length up to 32).
    void put(std::uint32_t bits, int length) {
        pending_ = (pending_ << length) | bits;
        count_ += length;
        while (count_ >= 8) {
            count_ -= 8;
            out_.push_back(static_cast<char>(pending_ >> count_));
        }
    }

    // Writes the last bits, filled with zeros to a whole byte.
    void finish() {
        if (count_ > 0) out_.push_back(static_cast<char>(pending_ << (8 - count_)));
        count_ = 0;
    }

private:
    std::string& out_;
    std::uint64_t pending_ = 0; // the low `count_` bits are waiting
    int count_ = 0;
};

class BitReader {
public:
    explicit BitReader(std::string_view stream)
        : data_(reinterpret_cast<const std::uint8_t*>(stream.data())), size_(stream.size()) {}

    int bit() {
        if (count_ == 0) refill();
        const int value = static_cast<int>(buffer_ >> 63);
        buffer_ <<= 1;
        --count_;
        return value;
    }

    // The next `n` bits (1 to 16) as a number.
    unsigned bits(int n) {
        assert(n >= 1 && n <= 16);
        if (count_ < n) refill();
        const auto value = static_cast<unsigned>(buffer_ >> (64 - n));
        buffer_ <<= n;
        count_ -= n;
        return value;
    }

private:
    // Tops the buffer up a byte at a time; bytes past the end of the stream read as zero.
    void refill() {
        while (count_ <= 56) {
            const std::uint64_t byte = position_ < size_ ? data_[position_++] : 0;
            buffer_ |= byte << (56 - count_);
            count_ += 8;
        }
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    std::uint64_t buffer_ = 0; // the top `count_` bits are waiting
    int count_ = 0;
};

} // namespace zov::lzhuf
