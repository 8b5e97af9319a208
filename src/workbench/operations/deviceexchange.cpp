#include "workbench/operations/deviceexchange.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(exchangeLog, "vql.exchange")
}

void NoteReadAskedAgain(const TBaseDeviceCmd &request, int retry)
{
    qCInfo(exchangeLog, "no usable reply to command %02X: asked again (%d of %d)", unsigned(request.CmdCode), retry,
           ReadRetries);
}

std::unique_ptr<TBaseDeviceCmd> Exchange(TDeviceLink &link, TBaseDeviceCmd &request)
{
    request.WantReturnData = true;
    request.DoPacking();
    TCmdExecuteResult result;
    link.Execute(request, result);
    if (!result.ExecuteSucc)
        return nullptr;
    return std::move(result.ReturnCmd);
}

bool ExecuteWrite(TDeviceLink &link, TBaseDeviceCmd &request, std::optional<quint8> *returnedCode)
{
    if (returnedCode)
        returnedCode->reset();
    request.DoPacking();
    TCmdExecuteResult result;
    link.Execute(request, result);
    if (!result.ExecuteSucc)
        return false;
    if (!request.WantReturnData)
        return true;
    const auto *reply = dynamic_cast<const TDeviceCmd_Ret *>(result.ReturnCmd.get());
    if (!reply)
        return false;
    if (returnedCode)
        *returnedCode = quint8(reply->SuccCode);
    return reply->SuccCode == '1';
}
