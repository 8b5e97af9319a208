#include "wirefigures.h"

#include "bus/busdevicelink.h"
#include "bus/buslog.h"
#include "bus/framecodec.h"
#include "protocol/encodings.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {
constexpr double BitsPerByte = 10; // start, 8 data, stop
constexpr double Baud = 9615;
// Lets our last acknowledgement leave the wire before the log is read.
constexpr int SettleMs = 20;
}

double WireMs(qsizetype bytes)
{
    return double(bytes) * BitsPerByte * 1000.0 / Baud;
}

TLoggedBytes CountLoggedBytes(const QStringList &lines)
{
    const QString pcAck = QString::fromLatin1(BytesToHex(PcAckFrame()));
    TLoggedBytes counted;
    for (const QString &line : lines) {
        const QString hex = line.mid(line.indexOf(QStringLiteral(":   ")) + 4);
        const qsizetype bytes = hex.size() / 2;
        counted.Total += bytes;
        counted.PcAcks += hex == pcAck ? bytes : 0;
        counted.LastPcAck = hex == pcAck ? bytes : 0;
        ++counted.Lines;
    }
    return counted;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + qsizetype(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

TOperationFigures MeasureOperation(TBusDeviceLink &link, int runs, const std::function<void()> &operation)
{
    TOperationFigures figures;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QThread::msleep(SettleMs);
        link.TakeLogLines();
        QElapsedTimer timer;
        timer.start();
        try {
            operation();
        } catch (const std::exception &) {
            ++figures.Failures;
            continue;
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        QThread::msleep(SettleMs);
        const TLoggedBytes logged = CountLoggedBytes(link.TakeLogLines());
        if (logged.Total - logged.LastPcAck > figures.WireBytes) {
            figures.WireBytes = logged.Total - logged.LastPcAck;
            figures.LogLines = logged.Lines;
        }
    }
    figures.MedianMs = Median(times);
    return figures;
}

void PrintOperation(const char *name, const TOperationFigures &figures)
{
    const double boundMs = WireMs(figures.WireBytes);
    std::printf("%-40s median %9.1f ms   wire %9.1f ms (%lld bytes, %d log lines)   ratio %.3f", name,
                figures.MedianMs, boundMs, static_cast<long long>(figures.WireBytes), figures.LogLines,
                boundMs > 0 ? figures.MedianMs / boundMs : 0.0);
    if (figures.Failures)
        std::printf("   (%d failed)", figures.Failures);
    std::printf("\n");
}
