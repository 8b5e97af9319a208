#pragma once
// The settings the whole program shares, and their file "Config.xml" in UserPath:
//   <Root>
//       <ComPort PortNum="1" BaudRate="9615"/>
//       <Language Language="ENU"/>
//   </Root>
// Read and written on the UI thread only.

#include <QString>

#include <optional>
#include <QtGlobal>

// The bus always runs at this rate, whatever a settings file says.
inline constexpr qint32 BusBaudRate = 9615;
inline constexpr qint32 DefaultComPortNum = 1;

extern qint32 ComPortNum;  // 1-based: 1 is COM1
extern qint32 ComBaudRate; // always BusBaudRate once the settings are read

QString ConfigFilePath();

// The language code a new settings file gets: the locale's when its language file exists
// and LanguageList has a row for it, else "ENU".
QString DefaultConfigLanguageCode();

// Writes ComPortNum, ComBaudRate and GetLanguageCode() to "Config.xml". Returns why the file
// could not be written, or an empty text.
[[nodiscard]] QString WriteConfig();

// Writes "Config.xml" with the defaults when, and only when, it does not exist. Returns why
// it could not be written (the program goes on with the defaults), or an empty text.
[[nodiscard]] QString CreateDefaultConfig();

struct TXmlElement;

// The values a parsed "Config.xml" holds (none where an element is missing); EFileError
// when the document is no settings file or its port number is below 1.
struct TConfigValues
{
    std::optional<qint32> PortNum;
    std::optional<QString> LanguageCode;
};
TConfigValues ConfigValuesOf(const TXmlElement &root);

struct TConfigReading
{
    bool FileFound = false;      // false: nothing was read
    bool LanguageApplied = false; // the file named a language of LanguageList, now current
    bool Rewritten = false;      // the file could not be taken and was written anew with defaults
    QString WriteError;          // why that rewriting failed; empty when it did not
};

// Reads "Config.xml" into ComPortNum, ComBaudRate and LanguageIndex. Missing elements keep
// the current values; an unknown language code is ignored. A file that cannot be parsed,
// has no Root, or whose ComPort lacks a port number of at least 1 is replaced with the
// defaults, which then hold as if read.
TConfigReading ReadConfigValues();

// ReadConfigValues, then (when the file exists) loads the current language's file and
// assigns every text of the catalogue, also when that file is missing.
TConfigReading ReadConfig();
