#pragma once
// How the simulated door station answers each command: it reads the request's payload,
// changes its state, and gives the payload of its reply frame (which carries the
// request's code) when the command has one.

#include "pcframeparser.h"
#include "simstate.h"

#include <QByteArray>

#include <optional>

namespace DoorSim {

struct TSimAnswerOptions
{
    bool FailWrites = false;       // success-code replies say "0" and nothing changes
    bool LiftCrossingInfo = false; // the device-information reply hits the 0x30 lift
};

struct TSimAnswer
{
    bool Malformed = false;          // the payload did not fit the command; nothing changed
    std::optional<QByteArray> Reply; // payload of the reply frame, when there is one
};

// Unknown codes get no reply.
TSimAnswer AnswerCommand(TDoorStationState &state, const TPcFrame &request,
                         const TSimAnswerOptions &options);

// The families, each for its own codes; nothing when the code is not theirs.
std::optional<TSimAnswer> AnswerInfoCommand(TDoorStationState &state, const TPcFrame &request,
                                            const TSimAnswerOptions &options);
std::optional<TSimAnswer> AnswerListCommand(TDoorStationState &state, const TPcFrame &request);
std::optional<TSimAnswer> AnswerBusCommand(TDoorStationState &state, const TPcFrame &request);
std::optional<TSimAnswer> AnswerAccessCommand(TDoorStationState &state, const TPcFrame &request,
                                              const TSimAnswerOptions &options);

// Shapes shared by the families.
TSimAnswer Reply(QByteArray payload);
TSimAnswer NoReply();
TSimAnswer Malformed();
// ParamVer then "1" (done) or "0" (refused).
TSimAnswer SuccessReply(const TDoorStationState &state, bool success);

}
