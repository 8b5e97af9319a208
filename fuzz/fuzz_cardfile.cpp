// The access card file loader (".acd").

#include "device/devicedata.h"
#include "device/devicefileerror.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = WriteFuzzFile(QStringLiteral("cards.acd"), data, size);
    QString masterAdd;
    QString masterDel;
    try {
        TDevice_VQL27X::LoadCardList(path, masterAdd, masterDel);
    } catch (const std::exception &) {
    }
    return 0;
}
