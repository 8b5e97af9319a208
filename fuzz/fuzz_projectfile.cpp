// The device project file loader (".ddx"). Refusals are exceptions; anything else found here
// is a fault.

#include "device/devicedata.h"
#include "device/devicefileerror.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = WriteFuzzFile(QStringLiteral("project.ddx"), data, size);
    TDevice_VQL27X device;
    try {
        device.LoadFromFile(path);
    } catch (const std::exception &) {
    }
    return 0;
}
