// libFuzzer target for the TN.sav reader: any bytes must decode without a fault, and what they
// decode to must survive a write and a second read unchanged.
#include "timekeeping/settings_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const Settings_Record record = decodeSettings(bytes);
    if (decodeSettings(encodeSettings(record)) != record)
        std::abort();
    return 0;
}
