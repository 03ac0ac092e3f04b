// Picture files as scripts name them: "\" may stand between folders, the kind goes by the
// extension in any case, and a BMP or JPEG file reads into an image.
#pragma once

#include <QImage>
#include <string>

namespace zov {

// The path with "/" for every "\".
std::string scriptPath(std::string path);
// The file's extension in lower case, with its dot.
std::string lowerExtension(const std::string& path);
// The picture of a ".bmp" or ".jpg" file; a null image when it is neither or cannot be read.
QImage readPicture(const std::string& path);

} // namespace zov
