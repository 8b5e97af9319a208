#include "core/tickcount.h"

#include <atomic>
#include <chrono>

namespace {
std::atomic<quint32> tickOffset{0};
}

quint32 GetTickCount()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return quint32(quint64(ms)) + tickOffset.load(std::memory_order_relaxed);
}

void SetTickOffset(quint32 offset)
{
    tickOffset.store(offset, std::memory_order_relaxed);
}
