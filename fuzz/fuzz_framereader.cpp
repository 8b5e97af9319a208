// The frame reader on a scripted byte stream with a virtual clock: the input is the bytes the
// port delivers, with gaps between them taken from the input as well, read the way the bus
// thread reads (one frame after another until the stream runs dry).

#include "bus/bustiming.h"
#include "bus/framecodec.h"
#include "bus/framereader.h"
#include "fuzzinput.h"
#include "scriptedbytesource.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TScriptedByteSource source;
    // Every 16th byte of the input is a gap in ms (0..255) before the next bytes; the rest go
    // on the wire. So the corpus may hold plain frames and still exercise the time-outs.
    int at = 0;
    QByteArray run;
    for (size_t i = 0; i < size; ++i) {
        if (i % 16 == 15) {
            source.AddBytes(run, at);
            run.clear();
            at += data[i];
        } else {
            run.append(char(data[i]));
        }
    }
    source.AddBytes(run, at);

    for (int reads = 0; reads <= int(size) + 1; ++reads) {
        const TReadFrameResult read = ReadFrame(source, TBusTiming().ReceiveFirstByteWaitMs, TBusTiming().FrameTimeMs);
        if (read.Raw.isEmpty())
            break;
        if (read.Frame.size() > MaxRawFrameLen + 1 || read.Raw.size() > MaxRawFrameLen + 1)
            std::abort();
        if (read.Complete) {
            if (!CheckFrame(read.Frame))
                std::abort();
            CreateReturnCmd(read.Frame);
        }
    }
    return 0;
}
