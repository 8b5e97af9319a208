#include "simanswers.h"

namespace DoorSim {

TSimAnswer Reply(QByteArray payload)
{
    return TSimAnswer{false, std::move(payload)};
}

TSimAnswer NoReply()
{
    return TSimAnswer{};
}

TSimAnswer Malformed()
{
    return TSimAnswer{true, std::nullopt};
}

TSimAnswer SuccessReply(const TDoorStationState &state, bool success)
{
    QByteArray payload(1, state.ParamVer);
    payload.append(success ? '1' : '0');
    return Reply(payload);
}

TSimAnswer AnswerCommand(TDoorStationState &state, const TPcFrame &request,
                         const TSimAnswerOptions &options)
{
    if (auto answer = AnswerInfoCommand(state, request, options))
        return *answer;
    if (auto answer = AnswerListCommand(state, request))
        return *answer;
    if (auto answer = AnswerBusCommand(state, request))
        return *answer;
    if (auto answer = AnswerAccessCommand(state, request, options))
        return *answer;
    return NoReply();
}

}
