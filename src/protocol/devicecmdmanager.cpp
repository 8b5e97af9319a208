#include "protocol/devicecmdmanager.h"

#include "protocol/encodings.h"

namespace {
QString CmdKey(const QString &transType, quint8 code)
{
    return transType + QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}
}

TBaseDeviceCmd::TBaseDeviceCmd(TDeviceCmdClass ownClass)
    : CmdCode(ownClass ? DeviceCmdManager().GetCmdClassCode(ownClass) : 0), FCmdClass(ownClass)
{
}

char TBaseDeviceCmd::PayloadAt(int i) const
{
    if (i < 0 || i >= CmdData.size())
        throw EConvertError("Payload too short");
    return CmdData.at(i);
}

QByteArray TBaseDeviceCmd::PayloadMid(int i, int count) const
{
    if (i < 0 || count < 0 || i + count > CmdData.size())
        throw EConvertError("Payload too short");
    return CmdData.mid(i, count);
}

void TDeviceCmd_Ret::DoParse()
{
    ParamVer = PayloadAt(0);
    SuccCode = PayloadAt(1);
}

void TDeviceCmdManager::AddCmdClass(const QString &transType, quint8 code, TDeviceCmdClass cmdClass)
{
    FCmdClassList.emplace_back(CmdKey(transType, code), cmdClass);
    FLookup.push_back({transType, code, cmdClass});
}

TDeviceCmdClass TDeviceCmdManager::GetCmdClass(const QString &transType, quint8 code) const
{
    for (const TLookupEntry &entry : FLookup)
        if (entry.Code == code && entry.TransType == transType)
            return entry.CmdClass;
    return nullptr;
}

quint8 TDeviceCmdManager::GetCmdClassCode(TDeviceCmdClass cmdClass) const
{
    for (const TLookupEntry &entry : FLookup)
        if (entry.CmdClass == cmdClass)
            return entry.Code;
    return 0;
}

std::unique_ptr<TBaseDeviceCmd> TDeviceCmdManager::CreateReplyCmd(quint8 code, const QByteArray &payload) const
{
    const TDeviceCmdClass cmdClass = GetCmdClass(QStringLiteral("R"), code);
    if (!cmdClass)
        return nullptr;
    std::unique_ptr<TBaseDeviceCmd> reply = cmdClass->Create();
    reply->CmdCode = code;
    reply->CmdData = payload;
    try {
        reply->DoParse();
    } catch (...) {
        return nullptr;
    }
    return reply;
}

const TDeviceCmdManager &DeviceCmdManager()
{
    static const TDeviceCmdManager manager = [] {
        TDeviceCmdManager m;
        RegisterDeviceCmds(m);
        return m;
    }();
    return manager;
}
