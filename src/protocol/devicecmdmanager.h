#pragma once
// The registry from transfer type ("S" sent by the PC, "R" received) and code to a
// command class. Filled once at start-up; read-only afterwards, so no lock is needed.

#include "protocol/basedevicecmd.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class TDeviceCmdManager
{
public:
    // Appends (transType + two upper-case hex digits of code, cmdClass); no duplicate check.
    void AddCmdClass(const QString &transType, quint8 code, TDeviceCmdClass cmdClass);
    // The first class registered under the key, or nullptr.
    TDeviceCmdClass GetCmdClass(const QString &transType, quint8 code) const;
    // The code of the first entry for the class, or 0 when it is not registered.
    quint8 GetCmdClassCode(TDeviceCmdClass cmdClass) const;

    // A reply object for a received code and payload: created, filled and parsed.
    // None when the code has no "R" class or its DoParse throws.
    std::unique_ptr<TBaseDeviceCmd> CreateReplyCmd(quint8 code, const QByteArray &payload) const;

    const std::vector<std::pair<QString, TDeviceCmdClass>> &Entries() const { return FCmdClassList; }

    template <class T>
    void Add(const QString &transType, quint8 code) { AddCmdClass(transType, code, CmdClassOf<T>()); }

private:
    // What the look-ups compare, in the order of FCmdClassList: numbers and pointers, so that
    // a frame's class is found without building its key.
    struct TLookupEntry
    {
        QString TransType;
        quint8 Code = 0;
        TDeviceCmdClass CmdClass = nullptr;
    };

    std::vector<std::pair<QString, TDeviceCmdClass>> FCmdClassList;
    std::vector<TLookupEntry> FLookup;
};

// Fills a registry with every command class of the door station, in protocol order.
void RegisterDeviceCmds(TDeviceCmdManager &manager);

// The program-wide registry, filled by RegisterDeviceCmds on first use.
const TDeviceCmdManager &DeviceCmdManager();
