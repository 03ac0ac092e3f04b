// Script text (bytes in the locale's encoding) as a Qt string.
#pragma once

#include <QString>
#include <string_view>

namespace zov {

inline QString qtText(std::string_view text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace zov
