/*
 * Keeps the program-wide COM port number and baud rate, and moves them and the current language to
 * and from Config.xml. SaveConfigFile builds the whole XML document and turns a write failure into
 * a returned message, while ConfigValuesOf checks a parsed document and yields only the values it
 * holds. ReadConfigValues applies those values to the globals and LanguageIndex, replacing an
 * unreadable file with defaults. ReadConfig adds the loading of the language texts. The file's
 * BaudRate is written but never read back.
 */
#include "settings/settings.h"

#include "core/apppath.h"
#include "device/devicefileerror.h"
#include "device/xmlelement.h"
#include "device/xmlfilewriter.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"

#include <QFileInfo>

#include <optional>

// These starting values stay in force when Config.xml is missing or has no ComPort element.
qint32 ComPortNum = DefaultComPortNum;
qint32 ComBaudRate = BusBaudRate;

namespace {

QString SaveConfigFile(qint32 portNum, qint32 baudRate, const QString &languageCode)
{
    TXmlFileWriter file(TXmlFileEncoding::Utf8);
    QXmlStreamWriter &xml = file.Xml();
    xml.writeStartElement(QStringLiteral("Root"));
    xml.writeEmptyElement(QStringLiteral("ComPort"));
    xml.writeAttribute(QStringLiteral("PortNum"), QString::number(portNum));
    xml.writeAttribute(QStringLiteral("BaudRate"), QString::number(baudRate));
    xml.writeEmptyElement(QStringLiteral("Language"));
    xml.writeAttribute(QStringLiteral("Language"), languageCode);
    xml.writeEndElement();
    // The document is complete in memory before this point, so only saving can fail; its
    // EFileError becomes the returned message, and success returns an empty text.
    try {
        file.SaveTo(ConfigFilePath());
    } catch (const EFileError &error) {
        return error.Message();
    }
    return {};
}

// The values the file holds; EFileError when it cannot be taken.
TConfigValues ParseConfigFile()
{
    return ConfigValuesOf(ReadXmlFile(ConfigFilePath()));
}

bool ApplyLanguageCode(const QString &code)
{
    const int index = LanguageList.IndexOf(code);
    if (index < 0)
        return false;
    LanguageIndex = index;
    return true;
}
}

TConfigValues ConfigValuesOf(const TXmlElement &root)
{
    if (root.Name != QStringLiteral("Root"))
        throw EInvalidFile(QStringLiteral("the settings file has no Root element"));

    TConfigValues values;
    if (const TXmlElement *comPort = root.Child(QStringLiteral("ComPort"))) {
        const qint32 portNum = RequiredIntAttribute(*comPort, QStringLiteral("PortNum"));
        if (portNum < 1)
            throw EAttributeError(QStringLiteral("PortNum"), QStringLiteral("the port number is below 1"));
        values.PortNum = portNum;
    }
    if (const TXmlElement *language = root.Child(QStringLiteral("Language")))
        values.LanguageCode = language->Attribute(QStringLiteral("Language")).value_or(QString());
    return values;
}

QString ConfigFilePath()
{
    return UserPath() + QStringLiteral("Config.xml");
}

QString DefaultConfigLanguageCode()
{
    const QString code = GetLocaleLangCode();
    const int index = LanguageList.IndexOf(code);
    // Both checks must pass: a code whose language file is missing, or one LanguageList has no row
    // for, falls back to ENU.
    if (!LanguageFileExists(code) || index < 0)
        return QStringLiteral("ENU");
    return LanguageList.Row(index).Code;
}

QString WriteConfig()
{
    return SaveConfigFile(ComPortNum, ComBaudRate, GetLanguageCode());
}

QString CreateDefaultConfig()
{
    // An existing file, readable or not, is left untouched here; ReadConfigValues handles one that
    // cannot be parsed.
    if (QFileInfo::exists(ConfigFilePath()))
        return {};
    return SaveConfigFile(ComPortNum, ComBaudRate, DefaultConfigLanguageCode());
}

TConfigReading ReadConfigValues()
{
    TConfigReading reading;
    if (!QFileInfo::exists(ConfigFilePath()))
        return reading;
    reading.FileFound = true;

    TConfigValues values;
    try {
        values = ParseConfigFile();
    } catch (const EFileError &) {
        // The defaults are applied below just as if they had been read, even when writing them
        // fails.
        reading.Rewritten = true;
        values.PortNum = DefaultComPortNum;
        values.LanguageCode = DefaultConfigLanguageCode();
        reading.WriteError = SaveConfigFile(*values.PortNum, BusBaudRate, *values.LanguageCode);
    }

    if (values.PortNum) {
        ComPortNum = *values.PortNum;
        // Reset whenever a port is read, so ComBaudRate stays BusBaudRate whatever the file holds.
        ComBaudRate = BusBaudRate;
    }
    if (values.LanguageCode)
        reading.LanguageApplied = ApplyLanguageCode(*values.LanguageCode);
    return reading;
}

TConfigReading ReadConfig()
{
    const TConfigReading reading = ReadConfigValues();
    if (!reading.FileFound)
        return reading;
    // Uses the language now current, so a file with no Language element or an unknown code reloads
    // the texts of the language already in force.
    LoadLanguageFile(LanguageFilePath(GetLanguageCode()));
    LoadLanguageTexts();
    return reading;
}
