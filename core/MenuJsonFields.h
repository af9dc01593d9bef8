#pragma once

// What the JSON form's writer and reader share: the library, the keys, and the picture record's fixed fields.

#include "MenuFileFormat.h"

#include <QString>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

using MenuJson = nlohmann::ordered_json;

namespace zk4json {

inline constexpr std::size_t iconHeaderOffset = 2;
inline constexpr std::size_t iconHeaderSize = 16;

inline bool hasWriterIconHeader(const Icon& icon)
{
    const Icon standard = ZK4MenuFile_blankIcon();
    return std::memcmp(reinterpret_cast<const char*>(&icon) + iconHeaderOffset,
                       reinterpret_cast<const char*>(&standard) + iconHeaderOffset, iconHeaderSize) == 0;
}

inline QString pictureFileName(int index)
{
    return QStringLiteral("%1.png").arg(index, 2, 10, QLatin1Char('0'));
}

} // namespace zk4json
