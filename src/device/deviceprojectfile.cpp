// The device project file (".ddx"): the record's parameters, tags, model and name list,
// and what else the station's configuration holds (unlock codes, input and room-table
// modes, tone and language), so that a reopened project downloads what was saved.

#include "core/ansicodepage.h"
#include "device/devicedata.h"
#include "device/devicefileerror.h"
#include "device/stationvalues.h"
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

void WriteNameListEntry(TXmlFileWriter &file, const TNameListItem &item, int row)
{
    QXmlStreamWriter &xml = file.Xml();
    const QString where = QStringLiteral("NameList %1").arg(row);
    xml.writeEmptyElement(QStringLiteral("NameList"));
    xml.writeAttribute(QStringLiteral("RoomAddr"), QString::number(item.RoomAddr));
    file.WriteText(QStringLiteral("RoomNo"), item.RoomNo, where);
    file.WriteText(QStringLiteral("UserCode"), item.UserCode, where);
    file.WriteText(QStringLiteral("OwnerName"), item.OwnerName, where);
    xml.writeAttribute(QStringLiteral("RouterID"), QString::number(item.RouterID));
    xml.writeAttribute(QStringLiteral("GatewayID"), QString::number(item.GatewayID));
}

TNameListItem ReadNameListEntry(const TXmlElement &element)
{
    TNameListItem item;
    for (const TRoomTableValue &value : RoomTableValues()) {
        const QString name = QString::fromUtf16(value.Attribute);
        if (value.Number)
            item.*value.Number = RequiredIntAttribute(element, name);
        else
            item.*value.Text = RequiredAttribute(element, name);
    }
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
    file.WriteText(QStringLiteral("DevProjectName"), ProjectName);
    file.WriteText(QStringLiteral("DeviceName"), DeviceName);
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
    file.WriteText(QStringLiteral("Model"), Model);
    writeInt(QStringLiteral("RZ_DCC"), RZ_DCC);
    writeInt(QStringLiteral("DoorplateMode"), DoorplateMode);
    writeInt(QStringLiteral("DateMode"), DateMode);
    writeInt(QStringLiteral("ToneVoluem"), ToneVolume);
    writeInt(QStringLiteral("WorkingMode"), WorkingMode);
    writeInt(QStringLiteral("ToneSelect"), ToneSelect);
    writeInt(QStringLiteral("TimeMode"), TimeMode);
    // Written after the attributes older readers know, which they pass over.
    file.WriteText(QStringLiteral("Unlockcode1"), AnsiToText(Unlockcode1));
    file.WriteText(QStringLiteral("Unlockcode2"), AnsiToText(Unlockcode2));
    file.WriteText(QStringLiteral("InputMode"), AnsiToText(InputMode));
    writeInt(QStringLiteral("RoomTableMode"), RoomTableMode);
    file.WriteText(QStringLiteral("ToneText"), ToneText);
    writeInt(QStringLiteral("Language"), Language);
    file.WriteText(QStringLiteral("LanguageText"), LanguageText);

    xml.writeStartElement(QStringLiteral("NameLists"));
    for (size_t i = 0; i < NameList.size(); ++i)
        WriteNameListEntry(file, NameList[i], int(i) + 1);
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
    // Files of earlier versions lack some values: unknown rather than a fresh record's
    // placeholders, which would reach the station at the next download.
    const auto hasAttribute = [device](const QString &name) { return device->Attribute(name).has_value(); };
    for (const TStationValue &value : StationValues()) {
        const QString name = QString::fromUtf16(value.Attribute);
        loaded.*value.Field = !value.OptionalInFile || hasAttribute(name) ? readInt(name) : UnknownValue;
    }
    const auto readKnownText = [device](const QString &name) { return device->Attribute(name).value_or(QString()); };
    loaded.Unlockcode1 = TextToAnsi(readKnownText(QStringLiteral("Unlockcode1")));
    loaded.Unlockcode2 = TextToAnsi(readKnownText(QStringLiteral("Unlockcode2")));
    loaded.InputMode = TextToAnsi(readKnownText(QStringLiteral("InputMode")));
    loaded.ToneText = readKnownText(QStringLiteral("ToneText"));
    loaded.LanguageText = readKnownText(QStringLiteral("LanguageText"));

    // A Device without NameLists holds no entries.
    loaded.NameList.clear();
    if (const TXmlElement *nameLists = device->Child(QStringLiteral("NameLists"))) {
        for (const TXmlElement &entry : nameLists->Children)
            loaded.NameList.push_back(ReadNameListEntry(entry));
    }

    *this = std::move(loaded);
}
