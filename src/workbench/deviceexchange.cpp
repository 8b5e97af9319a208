#include "workbench/deviceexchange.h"

#include "bus/executecmd.h"

std::unique_ptr<TBaseDeviceCmd> Exchange(TBaseDeviceCmd &request)
{
    request.DoPacking();
    TCmdExecuteResult result;
    ExecuteCmd(request, result);
    if (!result.ExecuteSucc)
        return nullptr;
    return std::move(result.ReturnCmd);
}
