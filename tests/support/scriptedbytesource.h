#pragma once
// A byte source that plays a script of bytes with arrival times on a virtual clock.
// Waiting advances the virtual clock instead of sleeping, and GetTickCount() follows that
// clock (through SetTickOffset), so time-outs are exact and tests do not depend on the
// speed of the machine. Only one instance may live at a time; it resets the tick offset
// when destroyed.

#include "bus/bytesource.h"

#include <QByteArray>

#include <deque>

class TScriptedByteSource : public TByteSource
{
public:
    // originTick is what GetTickCount() reads at virtual time 0; the default lies just
    // before the 32-bit wrap-around so that every read crosses it.
    explicit TScriptedByteSource(quint32 originTick = 0xFFFFFF00u);
    ~TScriptedByteSource() override;
    TScriptedByteSource(const TScriptedByteSource &) = delete;
    TScriptedByteSource &operator=(const TScriptedByteSource &) = delete;

    // Queues bytes: the first arrives at virtual time atMs, each further one gapMs later.
    // Arrivals never go back in time: an earlier atMs is moved to the last arrival.
    void AddBytes(const QByteArray &bytes, int atMs, int gapMs = 0);
    // Lets time pass without reading.
    void Advance(int ms);

    // Virtual milliseconds since construction.
    int Now() const { return FNow; }
    // Queued bytes not read yet, whether they have arrived or not.
    QByteArray UnreadBytes() const;

    int BytesWaiting() override;
    bool ReadByte(quint8 &byte, int timeoutMs) override;

private:
    struct TArrival
    {
        int AtMs;
        quint8 Byte;
    };

    void PinTick();

    std::deque<TArrival> FQueue;
    quint32 FOriginTick;
    int FNow = 0;
};
