/*
 * Generates the three benchmark inputs from fixed mt19937 seeds, one per input, so each call with
 * the same size returns the same bytes. Prose and source code draw words from a vocabulary of
 * random syllable combinations, skewed toward low indices so some words repeat often, and both are
 * built past the requested size and then cut to it. The bitmap is a complete 24-bit BMP of
 * gradients, a flat rectangle, a checkerboard and sparse noise.
 */
#include "corpus.h"

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace bench {

namespace {

// Words are one to three syllables from the table, and nothing stops two words coming out the
// same.
std::vector<std::string> makeWords(std::mt19937& random, int count) {
    static const char* kSyllables[] = {"ka", "re", "mon", "ti",  "la", "ver", "so",  "an", "dri",
                                       "pe", "gu", "ol",  "nes", "ca", "ri",  "tho", "be", "ul"};
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        std::string word;
        const int parts = 1 + static_cast<int>(random() % 3);
        for (int p = 0; p < parts; ++p)
            word += kSyllables[random() % std::size(kSyllables)];
        words.push_back(word);
    }
    return words;
}

// Indices with a Zipf-like distribution: a few words are very common, most are rare.
std::size_t zipfIndex(std::mt19937& random, std::size_t count) {
    // u is uniform in [0, 1), so count^u is spread evenly on a log scale: with 3000 words and u =
    // 0.5 the index is floor(54.77) - 1 = 53, and about half of all draws fall at or below it.
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    return static_cast<std::size_t>(std::pow(static_cast<double>(count), u)) - 1;
}

} // namespace

std::string proseText(std::size_t size) {
    std::mt19937 random(1);
    const std::vector<std::string> words = makeWords(random, 3000);
    std::string text;
    std::size_t line = 0;
    while (text.size() < size) {
        const int length = 6 + static_cast<int>(random() % 14);
        for (int w = 0; w < length; ++w) {
            std::string word = words[zipfIndex(random, words.size())];
            // The syllables are lowercase ASCII, so subtracting 32 capitalises the first letter of
            // each sentence.
            if (w == 0) word[0] = static_cast<char>(word[0] - 32);
            text += word;
            line += word.size() + 1;
            text += w + 1 == length ? (random() % 5 == 0 ? "? " : ". ")
                                    : (random() % 9 == 0 ? ", " : " ");
            // Every appended word ends in a blank, so once past 72 columns that blank becomes a
            // line break and the line wraps after the word that crossed the limit.
            if (line > 72) {
                text.back() = '\n';
                line = 0;
            }
        }
        if (random() % 6 == 0) text += "\n\n";
    }
    // The cut falls wherever size lands, possibly mid-word.
    text.resize(size);
    return text;
}

std::string sourceCode(std::size_t size) {
    std::mt19937 random(2);
    const std::vector<std::string> names = makeWords(random, 400);
    static const char* kTypes[] = {"int", "std::string", "bool", "double", "std::size_t"};
    std::string code;
    int function = 0;
    while (code.size() < size) {
        const std::string& name = names[zipfIndex(random, names.size())];
        code +=
            "// Returns the " + name + " of the given " + names[random() % names.size()] + ".\n";
        // One draw per statement: draws inside one expression would come in an unspecified order.
        const char* returnType = kTypes[random() % 5];
        const char* parameterType = kTypes[random() % 5];
        const std::string& parameter = names[random() % names.size()];
        // The running function number keeps each function name distinct even when the same word is
        // drawn twice.
        code += std::string(returnType) + " " + name + std::to_string(function++) + "(const " +
                parameterType + "& " + parameter + ") {\n";
        const int statements = 3 + static_cast<int>(random() % 12);
        int depth = 1;
        for (int s = 0; s < statements; ++s) {
            const std::string indent(4 * depth, ' ');
            const std::string& a = names[zipfIndex(random, names.size())];
            const std::string& b = names[zipfIndex(random, names.size())];
            switch (random() % 5) {
            case 0:
                code += indent + "if (" + a + " > " + std::to_string(random() % 1000) + ") {\n";
                ++depth;
                break;
            case 1:
                // A closing brace is written only inside an open if; at depth 1 the draw falls
                // through to an assignment, so no brace closes the function body early.
                if (depth > 1) {
                    --depth;
                    code += std::string(4 * depth, ' ') + "}\n";
                    break;
                }
                [[fallthrough]];
            case 2:
                code += indent + a + " = " + b + " + " + std::to_string(random() % 64) + ";\n";
                break;
            case 3:
                code += indent + "for (int i = 0; i < " + a + ".size(); ++i)\n" + indent + "    " +
                        b + "(i);\n";
                break;
            default:
                code += indent + "return " + a + "(" + b + ");\n";
                break;
            }
        }
        // Closes the ifs still open, innermost first: from depth 3 the test sees 3 and writes a
        // brace indented 8, then sees 2 and writes one indented 4, then stops at 1.
        while (depth-- > 1)
            code += std::string(4 * (depth + 1) - 4, ' ') + "}\n";
        code += "    return {};\n}\n\n";
    }
    code.resize(size);
    return code;
}

std::string bitmapImage(std::size_t size) {
    std::mt19937 random(3);
    const int width = 1024;
    // Rows are 3 * 1024 = 3072 bytes, a multiple of 4, so no row padding is needed; for 2 << 20
    // the height is 2097152 / 3072 = 682 and the pixel data 2095104 bytes.
    const int height = static_cast<int>(size / (3 * width));
    const std::uint32_t data = static_cast<std::uint32_t>(3 * width * height);
    std::string image;
    auto le = [&image](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            image.push_back(static_cast<char>(value >> (8 * i)));
    };
    image += "BM";
    // File header: total size, a reserved zero, then offset 54, the 14 bytes of this header plus
    // the 40-byte info header that follows.
    le(54 + data, 4);
    le(0, 4);
    le(54, 4);
    le(40, 4);
    le(width, 4);
    le(static_cast<std::uint32_t>(height), 4);
    le(1, 2);
    le(24, 2);
    le(0, 4);
    le(data, 4);
    le(2835, 4);
    le(2835, 4);
    // The colours-used and important-colours fields, both zero, written as one 8-byte zero.
    le(0, 8);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int r = x * 255 / width, g = y * 255 / height, b = 128;
            if (x > 100 && x < 400 && y > 100 && y < 300)
                r = 30, g = 60, b = 200;
            else if ((x / 64 + y / 64) % 2 != 0)
                r = g = b = 240;
            if (random() % 50 == 0) r = static_cast<int>(random() % 256), g = r / 2, b = 255 - r;
            image.push_back(static_cast<char>(b));
            image.push_back(static_cast<char>(g));
            image.push_back(static_cast<char>(r));
        }
    }
    return image;
}

} // namespace bench
