#pragma once
// Posted by the bus thread to the main window when a newly linked door station answered
// the model query. The event owns the reply; whoever handles it may take it over, and an
// event nobody handles frees it with itself.

#include "protocol/devicecmds.h"

#include <QEvent>

#include <memory>
#include <utility>

class TNewDeviceEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(QEvent::User + 2009);

    explicit TNewDeviceEvent(std::unique_ptr<TDeviceCmd_37_R> reply)
        : QEvent(EventType), FReply(std::move(reply)) {}

    const TDeviceCmd_37_R *Reply() const { return FReply.get(); }
    std::unique_ptr<TDeviceCmd_37_R> TakeReply() { return std::move(FReply); }

private:
    std::unique_ptr<TDeviceCmd_37_R> FReply;
};
