/*
 * Normalises script paths and picks a picture reader by the lower-cased extension: Qt's BMP
 * reader, given the path in the local 8-bit encoding, or the libjpeg reader.
 */
#include "picture_file.h"

#include "jpeg_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace zov {

std::string scriptPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string lowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

QImage readPicture(const std::string& path) {
    const std::string extension = lowerExtension(path);
    if (extension == ".bmp")
        return QImage(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())),
                      "BMP");
    // Only the ".jpg" spelling reaches the JPEG reader; ".jpeg" falls through to the null image.
    if (extension == ".jpg") return readJpegFile(path);
    return {};
}

} // namespace zov
