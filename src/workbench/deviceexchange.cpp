#include "workbench/deviceexchange.h"

#include "bus/executecmd.h"
#include "workbench/waitcursor.h"

std::unique_ptr<TBaseDeviceCmd> Exchange(TBaseDeviceCmd &request)
{
    const TWaitCursor waitCursor;
    request.WantReturnData = true;
    request.DoPacking();
    TCmdExecuteResult result;
    ExecuteCmd(request, result);
    if (!result.ExecuteSucc)
        return nullptr;
    return std::move(result.ReturnCmd);
}
