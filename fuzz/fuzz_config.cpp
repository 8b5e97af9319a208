// "Config.xml", from memory: the XML reader and the reading of the settings from it.

#include "app/settings/settings.h"
#include "device/xmlelement.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        ConfigValuesOf(ParseXml(FuzzBytes(data, size)));
    } catch (const std::exception &) {
    }
    return 0;
}
