#include "support/inprocesslink.h"

#include "bus/framecodec.h"
#include "bus/framereader.h"

#include <optional>

namespace {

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
        if (exchange.Acknowledged)
            answered = std::move(exchange);
    }
    if (answered && !cmd.WantReturnData) {
        result.ExecuteSucc = true;
        return;
    }
    // The bus thread waits for a correct frame with the request's own code; anything else
    // is dropped and the wait runs out.
    if (answered && !answered->ReplyFrame.isEmpty()) {
        const std::optional<QByteArray> reply = ExtractFrame(answered->ReplyFrame);
        if (reply && CheckFrame(*reply) && quint8(reply->at(1)) == cmd.CmdCode) {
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
