// "Config.xml" as the program reads it at start-up (a file it cannot take is written anew).

#include "app/settings/settings.h"
#include "core/apppath.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool pathSet = [] {
        SetAppPath(FuzzFolder());
        return true;
    }();
    (void)pathSet;
    WriteFuzzFile(QStringLiteral("Config.xml"), data, size);
    try {
        ReadConfigValues();
    } catch (const std::exception &) {
    }
    return 0;
}
