#include "core/boundedread.h"

#include <algorithm>

QByteArray ReadAtMost(QIODevice &device, qint64 limit)
{
    constexpr qint64 ChunkSize = 64 * 1024;
    QByteArray bytes;
    while (bytes.size() <= limit) {
        const qint64 wanted = std::min(ChunkSize, limit + 1 - bytes.size());
        const qsizetype before = bytes.size();
        bytes.resize(before + qsizetype(wanted));
        const qint64 got = device.read(bytes.data() + before, wanted);
        bytes.resize(before + qsizetype(std::max<qint64>(got, 0)));
        if (got <= 0)
            break;
    }
    return bytes;
}
