// Every registered reply class's parse: the first input byte chooses the class, the rest is
// its payload.

#include "fuzzinput.h"
#include "protocol/devicecmdmanager.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::vector<quint8> replyCodes = [] {
        std::vector<quint8> codes;
        for (const auto &[key, cmdClass] : DeviceCmdManager().Entries())
            if (key.startsWith(u'R'))
                codes.push_back(quint8(key.mid(1).toUInt(nullptr, 16)));
        return codes;
    }();
    if (size == 0 || replyCodes.empty())
        return 0;
    const quint8 code = replyCodes[data[0] % replyCodes.size()];
    DeviceCmdManager().CreateReplyCmd(code, FuzzBytes(data + 1, size - 1));
    return 0;
}
