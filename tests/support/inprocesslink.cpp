#include "support/inprocesslink.h"

#include "bus/bustiming.h"
#include "bus/bytesource.h"
#include "bus/commandrules.h"
#include "bus/framecodec.h"
#include "bus/framereader.h"

#include <optional>

namespace {

// What the station put on the line, all of it arrived: read byte by byte, nothing waits.
class TArrivedBytes : public TByteSource
{
public:
    explicit TArrivedBytes(QByteArray bytes) : FBytes(std::move(bytes)) {}
    int BytesWaiting() override { return int(FBytes.size() - FAt); }
    bool ReadByte(quint8 &byte, int) override
    {
        if (FAt >= FBytes.size())
            return false;
        byte = quint8(FBytes.at(FAt++));
        return true;
    }

private:
    QByteArray FBytes;
    qsizetype FAt = 0;
};

// The first correct frame with code among bytes, read the way the bus thread reads them:
// frames with another code and anything that is no frame are passed over.
std::optional<QByteArray> FrameWithCode(const QByteArray &bytes, quint8 code)
{
    TArrivedBytes line(bytes);
    while (line.BytesWaiting() > 0) {
        const TReadFrameResult read = ReadFrame(line, 0, TBusTiming().FrameTimeMs);
        if (read.Complete && quint8(read.Frame.at(1)) == code)
            return read.Frame;
    }
    return std::nullopt;
}

void TimeOut(TCmdExecuteResult &result)
{
    result.ExecuteSucc = false;
    result.ExecuteTimeOut = true;
}

} // namespace

void TInProcessLink::Execute(const TBaseDeviceCmd &cmd, TCmdExecuteResult &result)
{
    result = TCmdExecuteResult();
    ++FExecuted;
    if (BeforeExecute)
        BeforeExecute(cmd);
    if (!BusLinked()) {
        ++FTimedOut;
        TimeOut(result);
        return;
    }
    const QByteArray frame = BuildCmdFrame(cmd);
    std::optional<TSimExchange> answered;
    for (int send = 0; send < MaxSends && !answered; ++send) {
        TSimExchange exchange = FSim.ExchangeInProcess(frame);
        if (exchange.Acknowledged && FrameWithCode(exchange.Noise + DeviceAckFrame(), DeviceAckCode))
            answered = std::move(exchange);
    }
    if (answered && !cmd.WantReturnData) {
        result.ExecuteSucc = true;
        return;
    }
    // The bus thread waits for a correct frame with the request's own code; anything else
    // is dropped, and a reply later than the wait is not waited for.
    if (answered && !answered->ReplyFrame.isEmpty()
        && quint32(answered->ReplyDelayMs) < ReplyWaitMs(TBusTiming(), cmd.TimeOutLen)) {
        const std::optional<QByteArray> reply = FrameWithCode(answered->Noise + answered->ReplyFrame, cmd.CmdCode);
        if (reply) {
            result.ReturnCmd = CreateReturnCmd(*reply);
            result.ExecuteSucc = true;
            return;
        }
    }
    ++FTimedOut;
    TimeOut(result);
}

bool TInProcessLink::BusLinked() const
{
    return FPlugged && !FSim.Faults().Silent;
}

QString TInProcessLink::DeviceType() const
{
    return BusLinked() ? QString::fromLatin1(FSim.State().Model) : QString();
}

char TInProcessLink::DeviceParamVer() const
{
    return BusLinked() ? FSim.State().ParamVer : '\0';
}

TTraceRecordList TInProcessLink::TakeTraceRecords()
{
    TTraceRecordList records;
    const QList<QByteArray> frames = FSim.TakeTraceFrames();
    if (!FTracing || !FPlugged)
        return records;
    for (const QByteArray &bytes : frames) {
        const std::optional<QByteArray> frame = ExtractFrame(bytes);
        if (!frame)
            continue;
        if (std::unique_ptr<TDeviceCmd_91_R> record = DowncastReply<TDeviceCmd_91_R>(CreateReturnCmd(*frame)))
            records.push_back(std::move(record));
    }
    return records;
}
