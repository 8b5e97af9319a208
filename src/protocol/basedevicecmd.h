#pragma once
// One object per bus command or reply. A sender fills the properties and calls DoPacking
// to build CmdData; the frame codec creates reply objects through the registry and calls
// DoParse to read CmdData back into properties.

#include <QByteArray>
#include <QtGlobal>

#include <memory>

class TBaseDeviceCmd;

// The "class reference" of a command class: a name and a factory, one per class.
struct TDeviceCmdClassInfo
{
    const char *Name;
    std::unique_ptr<TBaseDeviceCmd> (*Create)();
};
using TDeviceCmdClass = const TDeviceCmdClassInfo *;

template <class T>
TDeviceCmdClass CmdClassOf()
{
    static const TDeviceCmdClassInfo info{typeid(T).name(),
                                          []() -> std::unique_ptr<TBaseDeviceCmd> { return std::make_unique<T>(); }};
    return &info;
}

class TBaseDeviceCmd
{
public:
    TBaseDeviceCmd() : TBaseDeviceCmd(nullptr) {}
    virtual ~TBaseDeviceCmd() = default;
    TBaseDeviceCmd(const TBaseDeviceCmd &) = delete;
    TBaseDeviceCmd &operator=(const TBaseDeviceCmd &) = delete;

    // Reads CmdData into the properties; may throw (the reply is then discarded).
    virtual void DoParse() {}
    // Builds CmdData from the properties.
    virtual void DoPacking() {}

    TDeviceCmdClass CmdClass() const { return FCmdClass; }

    // Payload byte i; a payload too short for its layout throws EConvertError.
    char PayloadAt(int i) const;
    // count payload bytes from i; throws EConvertError when the payload is shorter.
    QByteArray PayloadMid(int i, int count) const;

    QByteArray CmdData;
    quint8 CmdCode = 0;
    qint32 TimeOutLen = 2000;
    bool WantReturnData = false;
    char ParamVer = '0';

protected:
    // CmdCode comes from the registry entry of the object's own class (0 when unregistered).
    explicit TBaseDeviceCmd(TDeviceCmdClass ownClass);

private:
    TDeviceCmdClass FCmdClass;
};

// Base for a concrete class: passes the class's own reference to its base constructor,
// since a base constructor cannot learn the derived class on its own.
template <class Self, class Base = TBaseDeviceCmd>
class TDeviceCmdOf : public Base
{
protected:
    TDeviceCmdOf() : Base(CmdClassOf<Self>()) {}
};

// A reply that carries only the parameter version and a success code ("1" is success).
class TDeviceCmd_Ret : public TBaseDeviceCmd
{
public:
    TDeviceCmd_Ret() : TDeviceCmd_Ret(CmdClassOf<TDeviceCmd_Ret>()) {}
    void DoParse() override;

    char SuccCode = 0;

protected:
    explicit TDeviceCmd_Ret(TDeviceCmdClass ownClass) : TBaseDeviceCmd(ownClass) {}
};

// The reply as a TReply, or none (the reply is freed then).
template <class TReply>
std::unique_ptr<TReply> DowncastReply(std::unique_ptr<TBaseDeviceCmd> reply)
{
    if (auto *typed = dynamic_cast<TReply *>(reply.get())) {
        reply.release();
        return std::unique_ptr<TReply>(typed);
    }
    return nullptr;
}
