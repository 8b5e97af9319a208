#include "workbench/operations/busscan.h"

#include "protocol/devicecmds.h"
#include "workbench/operations/deviceexchange.h"

#include <algorithm>

namespace {

// Switches device detection off for its lifetime and on again afterwards.
class TDetectionPause
{
public:
    explicit TDetectionPause(TDeviceLink &link) : FLink(link) { FLink.SetDetectDev(false); }
    ~TDetectionPause() { FLink.SetDetectDev(true); }
    TDetectionPause(const TDetectionPause &) = delete;
    TDetectionPause &operator=(const TDetectionPause &) = delete;

private:
    TDeviceLink &FLink;
};

template <class TRequest>
void AimAt(TRequest &request, int address)
{
    request.FDAddr = MonitorBusAddress(address);
    request.TimeOutLen = MonitorScanTimeOutMs;
}

TMonitorScanResult CheckOnline(TDeviceLink &link, int address)
{
    TMonitorScanResult result{address, TMonitorState::Error, {}, {}};
    TDeviceCmd_95_S request;
    AimAt(request, address);
    if (const auto reply = ExchangeFor<TDeviceCmd_95_R>(link, request))
        result.State = reply->Online ? TMonitorState::Online : TMonitorState::Offline;
    return result;
}

TMonitorScanResult Diagnose(TDeviceLink &link, int address)
{
    TMonitorScanResult result{address, TMonitorState::Error, {}, {}};
    TDeviceCmd_97_S request;
    AimAt(request, address);
    if (const auto reply = ExchangeFor<TDeviceCmd_97_R>(link, request)) {
        result.State = reply->Online ? TMonitorState::Online : TMonitorState::Offline;
        if (reply->Online) {
            result.StandbyVoltage = reply->StandByVoltage;
            result.WorkVoltage = reply->WorkVoltage;
        }
    }
    return result;
}

} // namespace

int MonitorBusAddress(int address)
{
    return address == LastMonitorAddress ? 0 : address;
}

void ScanMonitors(TDeviceLink &link, TBusScanKind kind, int first, int last, TOperationProgress &progress,
                  const std::function<void(const TMonitorScanResult &)> &onResult)
{
    const TDetectionPause pause(link);
    progress.SetRange(0, std::max(last - first + 1, 0));
    progress.Step(0);
    const QString cancelledKey = kind == TBusScanKind::Diagnose ? QStringLiteral("APP_DiagnoseCancelled")
                                                                 : QStringLiteral("APP_OnlineCheckCancelled");
    for (int address = first; address <= last; ++address) {
        onResult(kind == TBusScanKind::Diagnose ? Diagnose(link, address) : CheckOnline(link, address));
        progress.Step();
        // Stopped after an answer: no further address is asked.
        if (address < last)
            StopWhenCancelled(progress, cancelledKey, {QString::number(address)});
    }
}
