// The device project file (".ddx"): the record's parameters, tags, model and name list,
// and what else the station's configuration holds (unlock codes, input and room-table
// modes, tone and language), so that a reopened project downloads what was saved.

#include "core/ansicodepage.h"
#include "device/devicedata.h"
#include "device/devicefileerror.h"
#include "device/xmlelement.h"
#include "device/xmlfilewriter.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>

namespace {
const QString DeviceTypeText = QStringLiteral("VQL27");

QString VoltageText(long double volts)
{
    return QString::number(double(volts), 'f', 2);
}

void WriteNameListEntry(QXmlStreamWriter &xml, const TNameListItem &item)
{
    xml.writeEmptyElement(QStringLiteral("NameList"));
    xml.writeAttribute(QStringLiteral("RoomAddr"), QString::number(item.RoomAddr));
    xml.writeAttribute(QStringLiteral("RoomNo"), item.RoomNo);
    xml.writeAttribute(QStringLiteral("UserCode"), item.UserCode);
    xml.writeAttribute(QStringLiteral("OwnerName"), item.OwnerName);
    xml.writeAttribute(QStringLiteral("RouterID"), QString::number(item.RouterID));
    xml.writeAttribute(QStringLiteral("GatewayID"), QString::number(item.GatewayID));
}

TNameListItem ReadNameListEntry(const TXmlElement &element)
{
    TNameListItem item;
    item.RoomAddr = RequiredIntAttribute(element, QStringLiteral("RoomAddr"));
    item.RoomNo = RequiredAttribute(element, QStringLiteral("RoomNo"));
    item.OwnerName = RequiredAttribute(element, QStringLiteral("OwnerName"));
    item.UserCode = RequiredAttribute(element, QStringLiteral("UserCode"));
    item.GatewayID = RequiredIntAttribute(element, QStringLiteral("GatewayID"));
    item.RouterID = RequiredIntAttribute(element, QStringLiteral("RouterID"));
    return item;
}
}

void TDevice_VQL27X::SaveToFile(const QString &FileName)
{
    TXmlFileWriter file(TXmlFileEncoding::Utf16LE);
    QXmlStreamWriter &xml = file.Xml();
    const auto writeInt = [&xml](const QString &name, qint32 value) { xml.writeAttribute(name, QString::number(value)); };

    xml.writeStartElement(QStringLiteral("Root"));

    xml.writeEmptyElement(QStringLiteral("FileInfo"));
    xml.writeAttribute(QStringLiteral("PCName"), QSysInfo::machineHostName());
    xml.writeAttribute(QStringLiteral("ExportTime"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    xml.writeAttribute(QStringLiteral("XMLFileVer"), QStringLiteral("V1.0"));

    xml.writeStartElement(QStringLiteral("Device"));
    xml.writeAttribute(QStringLiteral("DeviceType"), DeviceTypeText);
    xml.writeAttribute(QStringLiteral("DevProjectName"), ProjectName);
    xml.writeAttribute(QStringLiteral("DeviceName"), DeviceName);
    writeInt(QStringLiteral("MonTime"), MonTime);
    writeInt(QStringLiteral("CamSwitchTime"), CamSwitchTime);
    writeInt(QStringLiteral("UnLockTime"), UnLockTime);
    writeInt(QStringLiteral("WaitTime"), WaitTime);
    writeInt(QStringLiteral("TalkTime"), TalkTime);
    writeInt(QStringLiteral("MonSpeak"), MonSpeak);
    writeInt(QStringLiteral("MonUnLock"), MonUnLock);
    writeInt(QStringLiteral("UnLockRelay"), UnLockRelay);
    xml.writeAttribute(QStringLiteral("WorkVoltage"), VoltageText(WorkVoltage));
    xml.writeAttribute(QStringLiteral("StandbyVoltage"), VoltageText(StandbyVoltage));
    xml.writeAttribute(QStringLiteral("Model"), Model);
    writeInt(QStringLiteral("RZ_DCC"), RZ_DCC);
    writeInt(QStringLiteral("DoorplateMode"), DoorplateMode);
    writeInt(QStringLiteral("DateMode"), DateMode);
    writeInt(QStringLiteral("ToneVoluem"), ToneVolume);
    writeInt(QStringLiteral("WorkingMode"), WorkingMode);
    writeInt(QStringLiteral("ToneSelect"), ToneSelect);
    writeInt(QStringLiteral("TimeMode"), TimeMode);
    // Written after the attributes older readers know, which they pass over.
    xml.writeAttribute(QStringLiteral("Unlockcode1"), AnsiToText(Unlockcode1));
    xml.writeAttribute(QStringLiteral("Unlockcode2"), AnsiToText(Unlockcode2));
    xml.writeAttribute(QStringLiteral("InputMode"), AnsiToText(InputMode));
    writeInt(QStringLiteral("RoomTableMode"), RoomTableMode);
    xml.writeAttribute(QStringLiteral("ToneText"), ToneText);
    writeInt(QStringLiteral("Language"), Language);
    xml.writeAttribute(QStringLiteral("LanguageText"), LanguageText);

    xml.writeStartElement(QStringLiteral("NameLists"));
    for (const TNameListItem &item : NameList)
        WriteNameListEntry(xml, item);
    xml.writeEndElement(); // NameLists
    xml.writeEndElement(); // Device
    xml.writeEndElement(); // Root

    file.SaveTo(FileName);
    DeviceFile = FileName;
}

void TDevice_VQL27X::LoadFromFile(const QString &FileName)
{
    if (!QFileInfo::exists(FileName))
        return;

    LoadFromXml(ReadXmlFile(FileName), FileName);
}

void TDevice_VQL27X::LoadFromXml(const TXmlElement &root, const QString &FileName)
{
    const TXmlElement *device = root.Child(QStringLiteral("Device"));
    if (root.Name != QStringLiteral("Root") || !root.Child(QStringLiteral("FileInfo")) || !device)
        throw EInvalidFile(QStringLiteral("%1 is not a device project file").arg(FileName));
    if (RequiredAttribute(*device, QStringLiteral("DeviceType")) != DeviceTypeText)
        throw EInvalidFile(QStringLiteral("%1 is not a project file of a VQL27 device").arg(FileName));

    // Everything is read into a copy first, so that a file that fails half-way leaves the
    // record as it was rather than a mix of two configurations.
    TDevice_VQL27X loaded = *this;
    loaded.DeviceFile = FileName;
    const auto readInt = [device](const QString &name) { return RequiredIntAttribute(*device, name); };
    loaded.Model = RequiredAttribute(*device, QStringLiteral("Model"));
    loaded.ProjectName = RequiredAttribute(*device, QStringLiteral("DevProjectName"));
    loaded.DeviceName = RequiredAttribute(*device, QStringLiteral("DeviceName"));
    loaded.MonTime = readInt(QStringLiteral("MonTime"));
    loaded.CamSwitchTime = readInt(QStringLiteral("CamSwitchTime"));
    loaded.UnLockTime = readInt(QStringLiteral("UnLockTime"));
    loaded.WaitTime = readInt(QStringLiteral("WaitTime"));
    loaded.TalkTime = readInt(QStringLiteral("TalkTime"));
    loaded.MonSpeak = readInt(QStringLiteral("MonSpeak"));
    loaded.MonUnLock = readInt(QStringLiteral("MonUnLock"));
    loaded.UnLockRelay = readInt(QStringLiteral("UnLockRelay"));
    loaded.RZ_DCC = readInt(QStringLiteral("RZ_DCC"));
    loaded.DoorplateMode = readInt(QStringLiteral("DoorplateMode"));
    loaded.DateMode = readInt(QStringLiteral("DateMode"));
    loaded.ToneVolume = readInt(QStringLiteral("ToneVoluem"));
    loaded.WorkingMode = readInt(QStringLiteral("WorkingMode"));
    loaded.ToneSelect = readInt(QStringLiteral("ToneSelect"));
    loaded.TimeMode = readInt(QStringLiteral("TimeMode"));
    // Files of earlier versions lack these: unknown rather than a fresh record's
    // placeholders, which would reach the station at the next download.
    const auto hasAttribute = [device](const QString &name) { return device->Attribute(name).has_value(); };
    const auto readKnownInt = [&](const QString &name) { return hasAttribute(name) ? readInt(name) : UnknownValue; };
    const auto readKnownText = [device](const QString &name) { return device->Attribute(name).value_or(QString()); };
    loaded.Unlockcode1 = TextToAnsi(readKnownText(QStringLiteral("Unlockcode1")));
    loaded.Unlockcode2 = TextToAnsi(readKnownText(QStringLiteral("Unlockcode2")));
    loaded.InputMode = TextToAnsi(readKnownText(QStringLiteral("InputMode")));
    loaded.RoomTableMode = readKnownInt(QStringLiteral("RoomTableMode"));
    loaded.ToneText = readKnownText(QStringLiteral("ToneText"));
    loaded.Language = readKnownInt(QStringLiteral("Language"));
    loaded.LanguageText = readKnownText(QStringLiteral("LanguageText"));

    // A Device without NameLists holds no entries.
    loaded.NameList.clear();
    if (const TXmlElement *nameLists = device->Child(QStringLiteral("NameLists"))) {
        for (const TXmlElement &entry : nameLists->Children)
            loaded.NameList.push_back(ReadNameListEntry(entry));
    }

    *this = std::move(loaded);
}
