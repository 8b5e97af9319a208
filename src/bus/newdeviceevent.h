#pragma once
// Posted by the bus thread to the main window when a newly linked door station answered
// the model query. The event owns the reply; whoever handles it may take it over, and an
// event nobody handles frees it with itself.

#include "protocol/devicecmds.h"

#include <QEvent>

#include <atomic>
#include <memory>
#include <utility>

class TNewDeviceEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + 2009);

    explicit TNewDeviceEvent(std::unique_ptr<TDeviceCmd_37_R> reply)
        : QEvent(EventType), FReply(std::move(reply))
    {
        FHandedOver.store(true, std::memory_order_release);
    }

    std::unique_ptr<TDeviceCmd_37_R> TakeReply()
    {
        FHandedOver.load(std::memory_order_acquire);
        return std::move(FReply);
    }

private:
    std::unique_ptr<TDeviceCmd_37_R> FReply;
    // The reply was built on the bus thread and is read on the window thread. Qt's event queue
    // orders the two inside Qt, out of sight of the race checker: this flag orders them in
    // sight of it.
    std::atomic<bool> FHandedOver{false};
};
