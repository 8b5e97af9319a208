// The access card file loader (".acd"), from memory.

#include "device/devicedata.h"
#include "device/xmlelement.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString masterAdd;
    QString masterDel;
    try {
        TDevice_VQL27X::CardListFromXml(ParseXml(FuzzBytes(data, size)), QStringLiteral("fuzz.acd"), masterAdd, masterDel);
    } catch (const std::exception &) {
    }
    return 0;
}
