// Expands arbitrary bytes as an LZHUF stream, then compresses them and expands that: expansion
// must stop at the recorded length without reading outside its input, and the round trip must
// give the input back.
#include "lzhuf.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string out;
    if (zov::expandBytes(input, out, 1 << 14) == zov::CodecStatus::Ok &&
        out.size() != zov::lzhufRecordedLength(input).value_or(0))
        std::abort();

    std::string packed;
    const zov::CodecStatus packedStatus = zov::compressBytes(input, packed);
    std::string back;
    const bool restored =
        input.empty() ? packedStatus == zov::CodecStatus::EmptySource
                      : packedStatus == zov::CodecStatus::Ok &&
                            zov::expandBytes(packed, back, input.size()) == zov::CodecStatus::Ok &&
                            back == input;
    if (!restored) std::abort();
    return 0;
}
