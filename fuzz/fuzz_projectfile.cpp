// The device project file loader (".ddx"), from memory: the XML reader and the record's
// reading of the document. Refusals are exceptions; anything else found here is a fault.

#include "device/devicedata.h"
#include "device/xmlelement.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TDevice_VQL27X device;
    try {
        device.LoadFromXml(ParseXml(FuzzBytes(data, size)), QStringLiteral("fuzz.ddx"));
    } catch (const std::exception &) {
    }
    return 0;
}
