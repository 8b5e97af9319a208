#pragma once
// Wire time at 9615 baud 8N1 (10 bits a byte) of what the bus log shows, and the median
// time of an operation run a few times, against the wire time of the bytes it put on the
// bus: the lower bound no implementation can beat.

#include <QStringList>

#include <functional>
#include <vector>

class TBusDeviceLink;

double WireMs(qsizetype bytes);

// The bytes of bus log lines ("<tick>:   <hex>").
struct TLoggedBytes
{
    qsizetype Total = 0;
    qsizetype PcAcks = 0;       // our acknowledgements among them
    qsizetype LastPcAck = 0;    // the last line's, when it is our acknowledgement
    int Lines = 0;
};
TLoggedBytes CountLoggedBytes(const QStringList &lines);

double Median(std::vector<double> values);

struct TOperationFigures
{
    double MedianMs = 0;
    // The most bytes one run put on the bus up to the station's last answer: our last
    // acknowledgement is still on its way when the operation returns.
    qsizetype WireBytes = 0;
    int LogLines = 0;
    int Failures = 0;
};

// Runs operation runs times (an exception counts as a failed run) and reads the bus log of
// each run.
TOperationFigures MeasureOperation(TBusDeviceLink &link, int runs, const std::function<void()> &operation);
void PrintOperation(const char *name, const TOperationFigures &figures);
