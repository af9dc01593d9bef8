// One record's bytes, placed with a matching CRC into a sound menu file, so the reader goes past the
// checksum and takes the content in. The first byte chooses the record: header, configuration,
// product, picture, groups or lane-product.
#include "Crc16.h"
#include "DefaultImages.h"
#include "FuzzSupport.h"
#include "MenuFile.h"

#include <QBuffer>
#include <algorithm>
#include <cstring>

namespace {

struct Place
{
    std::size_t position;
    std::size_t size;
};

const QByteArray& soundFile()
{
    static const QByteArray bytes = [] {
        ZK4Menus_loadDefaultLibrary();
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ZK4MenuFile_write(buffer, {ZK4Images_blankImage(), ZK4Images_blankImage()});
        return buffer.data();
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const Place places[] = {
        {0, sizeof(LibraryHeader)},
        {ZK4_CONFIG_POSITION, sizeof(LibraryConfig)},
        {ZK4_FIRST_PRODUCT_POSITION + sizeof(Product) * (data[0] % ZK4_PRODUCT_COUNT), sizeof(Product)},
        {ZK4_FIRST_IMAGE_POSITION + sizeof(Icon) * (data[0] % 2), sizeof(Icon)},
        {ZK4MenuFile_groupsPosition(2), sizeof(ProductGroups_Tag)},
        {ZK4MenuFile_lanePosition(2), sizeof(LaneProductRecord)},
    };
    const Place place = places[(data[0] >> 5) % std::size(places)];
    QByteArray file = soundFile();
    char* record = file.data() + place.position;
    std::memcpy(record + 2, data + 1, std::min(size - 1, place.size - 2));
    const uint16_t crc = Utility_getCRC16(record + 2, uint16_t(place.size - 2));
    std::memcpy(record, &crc, sizeof crc);
    if (place.position != 0) {
        const uint16_t headerCrc = Utility_getCRC16(file.constData() + 2, sizeof(LibraryHeader) - 2);
        std::memcpy(file.data(), &headerCrc, sizeof headerCrc);
    }

    zk4fuzz_readAndCheck(file);
    return 0;
}
