#include "scriptedbytesource.h"

#include "core/tickcount.h"

#include <algorithm>

TScriptedByteSource::TScriptedByteSource(quint32 originTick) : FOriginTick(originTick)
{
    PinTick();
}

TScriptedByteSource::~TScriptedByteSource()
{
    SetTickOffset(0);
}

void TScriptedByteSource::AddBytes(const QByteArray &bytes, int atMs, int gapMs)
{
    int at = FQueue.empty() ? atMs : std::max(atMs, FQueue.back().AtMs);
    for (char c : bytes) {
        FQueue.push_back({at, quint8(c)});
        at += gapMs;
    }
}

void TScriptedByteSource::Advance(int ms)
{
    FNow += std::max(ms, 0);
    PinTick();
}

QByteArray TScriptedByteSource::UnreadBytes() const
{
    QByteArray bytes;
    for (const TArrival &arrival : FQueue)
        bytes.append(char(arrival.Byte));
    return bytes;
}

int TScriptedByteSource::BytesWaiting()
{
    PinTick();
    return int(std::count_if(FQueue.begin(), FQueue.end(), [this](const TArrival &a) { return a.AtMs <= FNow; }));
}

bool TScriptedByteSource::ReadByte(quint8 &byte, int timeoutMs)
{
    const int deadline = FNow + std::max(timeoutMs, 0);
    if (FQueue.empty() || FQueue.front().AtMs > deadline) {
        FNow = deadline;
        PinTick();
        return false;
    }
    FNow = std::max(FNow, FQueue.front().AtMs);
    byte = FQueue.front().Byte;
    FQueue.pop_front();
    PinTick();
    return true;
}

void TScriptedByteSource::PinTick()
{
    SetTickOffset(0);
    SetTickOffset(FOriginTick + quint32(FNow) - GetTickCount());
}
