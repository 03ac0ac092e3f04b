#include "golden_inputs.h"
#include "lzhuf.h"
#include "lzhuf_bits.h"
#include "lzhuf_huffman.h"
#include "test_files.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

namespace zov {
namespace {

using test::readFile;
using test::TempFolder;
using test::writeFile;

std::string compressed(std::string_view data) {
    std::string out;
    compressBytes(data, out);
    return out;
}

std::string expanded(std::string_view stream, std::uint64_t limit = kLzhufMaxLength) {
    std::string out;
    EXPECT_EQ(expandBytes(stream, out, limit), CodecStatus::Ok);
    return out;
}

std::string randomBytes(std::size_t size, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::string out(size, '\0');
    for (char& c : out)
        c = static_cast<char>(random());
    return out;
}

TEST(Lzhuf, ThreeLettersAreThreeLiteralsOfTheFirstTree) {
    // In the first tree symbol s is the leaf at node s, node n hangs below node 269 + n / 2, odd
    // nodes are right children, and the root is 536. "a" (97) climbs 97, 317, 427, 482, 510,
    // 524, 531, 534: right, right, right, left, left, left, right, left; sent from the root:
    // 01000111. "b" (98) climbs 98, 318, 428, 483, 510, ...: 01001000, and "c": 01001001.
    // Counting "a" swaps its leaf with node 268 and changes nothing above "b" or "c".
    const std::string stream("\x1F\x00\x00\x00\x03\x47\x48\x49", 8);
    EXPECT_EQ(compressed("abc"), stream);
    EXPECT_EQ(expanded(stream), "abc");
}

TEST(Lzhuf, RunOfOneByteIsOneLiteralThenNearestMatches) {
    // "x" (0x5E from the first tree), then length 15 six times and length 9 once, each at
    // position 0: group code 000 and six zero bits. Counting "x" moved its leaf to node 268 and
    // the length-15 leaf to node 120, so the first match goes out with the literal's old code.
    const std::string stream("\x1F\x00\x00\x00\x64\x5E\x5E\x00\x78\x80\x3B\x80\x3C\x00\x3A\x00"
                             "\x76\x00\xE8\x00\x00",
                             21);
    EXPECT_EQ(compressed(std::string(100, 'x')), stream);
    EXPECT_EQ(expanded(stream), std::string(100, 'x'));
}

TEST(Lzhuf, ReproducesThePublishedEncoderByteForByte) {
    // Set ZOV_REGENERATE_GOLDEN=1 to rewrite the files from this codec (then review the diff).
    const bool regenerate = std::getenv("ZOV_REGENERATE_GOLDEN") != nullptr;
    const struct {
        const char* file;
        std::string input;
    } cases[] = {
        {"text.lzh", golden::text(60000)},
        {"skewed.lzh", golden::skewed(40000)}, // enough symbols to rebuild the tree once
        {"runs.lzh", golden::runs(30000)},
        {"spaces.lzh", std::string(4081, ' ') + "end"}, // matches the spaces the ring starts with
    };
    for (const auto& c : cases) {
        const std::string path = std::string(ZOV_GOLDEN_DIR) + "/" + c.file;
        if (regenerate) writeFile(path, compressed(c.input));
        const std::string golden = readFile(path);
        EXPECT_TRUE(compressed(c.input) == golden) << c.file;
        EXPECT_TRUE(expanded(golden) == c.input) << c.file;
    }
    EXPECT_LT(readFile(std::string(ZOV_GOLDEN_DIR) + "/spaces.lzh").size(), 400u);
}

TEST(Lzhuf, RoundTripsAcrossSizesAndKinds) {
    const struct {
        const char* name;
        std::string data;
    } cases[] = {
        {"one byte", "Q"},
        {"14 bytes, less than the look-ahead", randomBytes(14, 1)},
        {"15 bytes, the look-ahead", randomBytes(15, 2)},
        {"16 bytes", randomBytes(16, 3)},
        {"4095 bytes", randomBytes(4095, 4)},
        {"4096 bytes, the ring", randomBytes(4096, 5)},
        {"4097 bytes", randomBytes(4097, 6)},
        {"1 MiB of random bytes", randomBytes(1 << 20, 7)},
        {"a long run", std::string(300000, 'a')},
        {"a long run of spaces", std::string(10000, ' ')},
        {"text", golden::text(200000)},
        {"every byte value",
         [] {
             std::string all;
             for (int i = 0; i < 256 * 20; ++i)
                 all.push_back(static_cast<char>(i * 7));
             return all;
         }()},
    };
    for (const auto& c : cases) {
        std::string stream;
        ASSERT_EQ(compressBytes(c.data, stream), CodecStatus::Ok) << c.name;
        EXPECT_EQ(lzhufRecordedLength(stream), c.data.size()) << c.name;
        EXPECT_TRUE(expanded(stream) == c.data) << c.name;
    }
    std::string empty;
    EXPECT_EQ(compressBytes("", empty), CodecStatus::EmptySource);
    EXPECT_EQ(empty, std::string("\x1F\0\0\0\0", 5));
}

TEST(Lzhuf, TruncatedStreamStillYieldsTheRecordedLength) {
    const std::string data = golden::text(20000);
    const std::string stream = compressed(data);
    const std::string half = stream.substr(0, stream.size() / 2);
    const std::string out = expanded(half);
    ASSERT_EQ(out.size(), data.size());
    EXPECT_EQ(out.substr(0, 4000), data.substr(0, 4000)); // decoded before the bits ran out
    EXPECT_EQ(expanded(stream.substr(0, kLzhufHeaderSize)).size(), data.size());
}

TEST(Lzhuf, DamagedStreamsStopAtTheRecordedLength) {
    // Random bits decode to random symbols; a match may reach past the end, the output may not.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        const std::string stream = std::string("\x1F\x00\x00\x03\xE9", 5) + randomBytes(300, seed);
        EXPECT_EQ(expanded(stream).size(), 1001u) << seed;
    }
}

TEST(Lzhuf, InMemoryExpansionRefusesWhatItCannotTrust) {
    std::string out = "old";
    EXPECT_EQ(expandBytes("", out, 100), CodecStatus::BadSignature);
    EXPECT_EQ(expandBytes("PK\x03\x04", out, 100), CodecStatus::BadSignature);
    EXPECT_EQ(expandBytes(std::string("\x1F\0\0\0\0", 5), out, 100), CodecStatus::ZeroLength);
    EXPECT_EQ(expandBytes(std::string("\x1F\0\0", 3), out, 100), CodecStatus::ZeroLength);
    // A 5-byte header can claim 4 GiB; nothing is allocated for a claim above the limit.
    EXPECT_EQ(expandBytes("\x1F\xFF\xFF\xFF\xFF", out, 1 << 20), CodecStatus::OverLimit);
    EXPECT_TRUE(out.empty());
}

class LzhufFiles : public ::testing::Test {
protected:
    TempFolder folder;
    std::string source = folder / "source";
    std::string target = folder / "target";
};

TEST_F(LzhufFiles, RoundTripThroughFiles) {
    const std::string data = golden::text(50000);
    writeFile(source, data);
    ASSERT_EQ(Compress(source, target), CodecStatus::Ok);
    EXPECT_EQ(readFile(target), compressed(data));
    ASSERT_EQ(Expand(target, source + ".out"), CodecStatus::Ok);
    EXPECT_TRUE(readFile(source + ".out") == data);
}

TEST_F(LzhufFiles, MissingSourceLeavesTheTargetAlone) {
    writeFile(target, "keep");
    EXPECT_EQ(Compress(source, target), CodecStatus::SourceUnreadable);
    EXPECT_EQ(Expand(source, target), CodecStatus::SourceUnreadable);
    EXPECT_EQ(readFile(target), "keep");
}

TEST_F(LzhufFiles, TargetThatCannotBeCreated) {
    writeFile(source, "data");
    EXPECT_EQ(Compress(source, folder / "missing/target"), CodecStatus::TargetUnwritable);
    writeFile(source, compressed("data"));
    EXPECT_EQ(Expand(source, folder / "missing/target"), CodecStatus::TargetUnwritable);
}

TEST_F(LzhufFiles, EmptySourceLeavesTheHeaderAlone) {
    writeFile(source, "");
    EXPECT_EQ(Compress(source, target), CodecStatus::EmptySource);
    EXPECT_EQ(readFile(target), std::string("\x1F\0\0\0\0", 5));
}

TEST_F(LzhufFiles, UnusableStreamsLeaveAnEmptyTarget) {
    const struct {
        const char* name;
        std::string stream;
        CodecStatus status;
    } cases[] = {
        {"empty", "", CodecStatus::BadSignature},
        {"another format", "\x1F\x8B\x08", CodecStatus::ZeroLength},
        {"text", "hello", CodecStatus::BadSignature},
        {"length 0", std::string("\x1F\0\0\0\0\x55", 6), CodecStatus::ZeroLength},
    };
    for (const auto& c : cases) {
        writeFile(source, c.stream);
        writeFile(target, "old content");
        EXPECT_EQ(Expand(source, target), c.status) << c.name;
        EXPECT_EQ(readFile(target), "") << c.name;
    }
}

TEST_F(LzhufFiles, FailedWritesAreReported) {
    writeFile(source, golden::text(10000));
    EXPECT_EQ(Compress(source, "/dev/full"), CodecStatus::WriteFailed);
    writeFile(source, compressed(golden::text(10000)));
    EXPECT_EQ(Expand(source, "/dev/full"), CodecStatus::WriteFailed);
}

TEST_F(LzhufFiles, SourceOfFourGibibytesIsRefusedUnread) {
    // A sparse file: nothing is read, since the length cannot be recorded.
    const int fd = ::open(source.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kLzhufMaxLength) + 1), 0);
    ::close(fd);
    writeFile(target, "keep");
    EXPECT_EQ(Compress(source, target), CodecStatus::SourceTooLarge);
    EXPECT_EQ(readFile(target), "keep");
}

TEST(LzhufModel, CodesLongerThanSixteenBitsSurviveTheStream) {
    // Counts found by a search for a lopsided tree: the symbols never seen end up 17 levels
    // down. The bit writer must send all of a code's bits, and the reader walks them back.
    const int counts[] = {6, 101, 541, 535, 299, 2461, 487, 6423, 15088, 4791, 1,  16,
                          5, 1,   5,   9,   5,   10,   5,   83,   268,   6,    11, 5,
                          5, 9,   10,  7,   14,  6,    10,  12,   1,     12,   1,  14};
    lzhuf::HuffmanModel sender;
    lzhuf::HuffmanModel receiver;
    for (int symbol = 0; symbol < static_cast<int>(std::size(counts)); ++symbol) {
        for (int n = 0; n < counts[symbol]; ++n) {
            sender.update(65 + symbol);
            receiver.update(65 + symbol);
        }
    }
    int deepest = 0;
    for (int symbol = 0; symbol < lzhuf::kSymbols; ++symbol)
        if (sender.code(symbol).length > sender.code(deepest).length) deepest = symbol;
    const lzhuf::Code code = sender.code(deepest);
    ASSERT_GT(code.length, 16);

    std::string stream;
    lzhuf::BitWriter writer(stream);
    writer.put(0b101, 3); // out of byte alignment, so that the long code straddles three bytes
    writer.put(code.bits, code.length);
    writer.finish();
    lzhuf::BitReader reader(stream);
    EXPECT_EQ(reader.bits(3), 0b101u);
    int entry = receiver.children(lzhuf::kRoot);
    while (entry < lzhuf::kNodes)
        entry = receiver.children(entry + reader.bit());
    EXPECT_EQ(entry - lzhuf::kNodes, deepest);
}

} // namespace
} // namespace zov
