#pragma once
// The bus scans of the Debug page: for each monitor address of a range, ask the door
// station whether the monitor answers (online check, 95) or for its state and supply
// voltages (diagnose, 97). Device detection pauses for the scan so that link checks and
// model queries do not slow down its exchanges.

#include "bus/devicelink.h"
#include "workbench/operations/operationprogress.h"

#include <functional>
#include <optional>

enum class TBusScanKind { OnlineCheck, Diagnose };

// The states the result table stores (0 online, 1 offline, 2 no valid answer).
enum class TMonitorState { Online = 0, Offline = 1, Error = 2 };

struct TMonitorScanResult
{
    int Address = 0; // 1..32, as the user picked it
    TMonitorState State = TMonitorState::Error;
    // Measured by a diagnose of an online monitor only.
    std::optional<double> StandbyVoltage;
    std::optional<double> WorkVoltage;
};

// Each address waits this long for its monitor's answer.
constexpr int MonitorScanTimeOutMs = 3000;
constexpr int FirstMonitorAddress = 1;
constexpr int LastMonitorAddress = 32;

// The address the door station expects: 32 travels as 0.
int MonitorBusAddress(int address);

// Scans first..last (nothing when last < first): one exchange and one result per address,
// in order, then one progress step. The progress range is 0..(last - first + 1). A monitor
// that does not answer is a result with the state Error, not a failure. Device detection
// is off meanwhile and on again on every way out, also when onResult throws. Cancelled
// after an answer, it asks no further address and ends with "APP_OnlineCheckCancelled" or
// "APP_DiagnoseCancelled" naming the last address asked.
void ScanMonitors(TDeviceLink &link, TBusScanKind kind, int first, int last, TOperationProgress &progress,
                  const std::function<void(const TMonitorScanResult &)> &onResult);
