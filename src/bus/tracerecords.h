#pragma once
// Trace records (0x91 frames) the bus thread collects while tracing, taken by the trace page.

#include "protocol/devicecmds.h"

#include <memory>
#include <mutex>
#include <vector>

using TTraceRecordList = std::vector<std::unique_ptr<TDeviceCmd_91_R>>;

// Records not taken yet, in order of arrival; guarded by TraceLock.
extern TTraceRecordList TraceRecords;
extern std::mutex TraceLock;

void AppendTraceRecord(std::unique_ptr<TDeviceCmd_91_R> record);

// The pending records, in order of arrival; the pending list is emptied.
TTraceRecordList TakeTraceRecords();

// Frees the pending records.
void ClearTraceRecords();
