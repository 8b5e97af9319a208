/*
 * Implements the wake signal with a non-blocking eventfd on Linux, whose counter is non-zero while
 * raised and which can therefore be polled with the serial port. Where eventfd is unavailable or
 * its creation failed, a flag under a mutex with a condition variable stands in. Each method picks
 * its path by FEventFd being non-negative.
 */
#include "bus/wakesignal.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#endif

#include <chrono>
#include <utility>

TWakeSignal::TWakeSignal()
{
#ifdef Q_OS_LINUX
    // On failure FEventFd stays -1 and the mutex path is used.
    FEventFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
#endif
}

TWakeSignal::~TWakeSignal()
{
#ifdef Q_OS_LINUX
    if (FEventFd >= 0)
        ::close(FEventFd);
#endif
}

void TWakeSignal::Signal()
{
#ifdef Q_OS_LINUX
    if (FEventFd >= 0) {
        const quint64 one = 1;
        [[maybe_unused]] const auto written = ::write(FEventFd, &one, sizeof one);
        return;
    }
#endif
    {
        std::lock_guard guard(FLock);
        FSignalled = true;
    }
    FRaised.notify_all();
}

bool TWakeSignal::Consume()
{
#ifdef Q_OS_LINUX
    if (FEventFd >= 0) {
        quint64 count = 0;
        // A read returns the whole counter and resets it, so several Signal calls are consumed as
        // one. With the counter at zero the non-blocking read fails and gives false.
        return ::read(FEventFd, &count, sizeof count) == sizeof count && count > 0;
    }
#endif
    std::lock_guard guard(FLock);
    return std::exchange(FSignalled, false);
}

bool TWakeSignal::Wait(int timeoutMs)
{
#ifdef Q_OS_LINUX
    if (FEventFd >= 0) {
        pollfd fd{FEventFd, POLLIN, 0};
        if (::poll(&fd, 1, qMax(0, timeoutMs)) <= 0)
            return false;
        return Consume();
    }
#endif
    std::unique_lock lock(FLock);
    // The predicate covers a signal raised before the wait began and spurious wake-ups.
    FRaised.wait_for(lock, std::chrono::milliseconds(qMax(0, timeoutMs)), [this] { return FSignalled; });
    return std::exchange(FSignalled, false);
}
