// "Config.xml": the XML reader and the reading of the settings from it, first from memory,
// then as the file in the program's folder. Contracts: the values taken are the ones the
// file holds (a refused file gives the defaults, and the file is replaced by them); what was
// read writes back and reads again to the same settings without being replaced.

#include "settings/settings.h"
#include "contract.h"
#include "core/apppath.h"
#include "device/xmlelement.h"
#include "fuzzinput.h"
#include "i18n/languages.h"

#include <QFile>

#include <utility>

namespace {

// Settings unlike anything a file gives by chance, so that a value not taken shows.
constexpr qint32 PortBefore = 77;
constexpr int LanguageBefore = 2;

void SetBefore()
{
    ComPortNum = PortBefore;
    ComBaudRate = 1;
    LanguageIndex = LanguageBefore;
}

QString Settings()
{
    return QStringLiteral("port %1, baud %2, language %3").arg(ComPortNum).arg(ComBaudRate).arg(GetLanguageCode());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    SetAppPath(FuzzFolder());
    InitLanguageRegistry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    std::optional<TConfigValues> values;
    try {
        values = ConfigValuesOf(ParseXml(bytes));
    } catch (const std::exception &) {
    }
    // What follows a refusal (the defaults taken and written) does not depend on what the
    // refused file held: checked with the first one only, as file work is most of the time.
    static bool refusalChecked = false;
    if (!values && std::exchange(refusalChecked, true))
        return 0;

    QFile file(ConfigFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        BreakContract("fuzz set-up", QStringLiteral("cannot write ") + ConfigFilePath());
    file.close();
    SetBefore();
    const TConfigReading reading = ReadConfigValues();
    if (reading.Rewritten != !values.has_value())
        BreakContract("a refused file, and only that, is replaced", Settings());
    const qint32 portWanted = values ? values->PortNum.value_or(PortBefore) : DefaultComPortNum;
    if (ComPortNum != portWanted || (values && values->PortNum && ComBaudRate != BusBaudRate))
        BreakContract("the settings taken are the file's", Settings());
    const qint32 port = ComPortNum;
    const qint32 baud = ComBaudRate == 1 ? BusBaudRate : ComBaudRate;
    const int language = LanguageIndex;

    if (!WriteConfig().isEmpty())
        BreakContract("what reads writes", ConfigFilePath());
    SetBefore();
    LanguageIndex = language == LanguageBefore ? LanguageBefore + 1 : LanguageBefore;
    const TConfigReading again = ReadConfigValues();
    if (again.Rewritten || ComPortNum != port || ComBaudRate != baud || LanguageIndex != language)
        BreakContract("written settings read back unchanged", Settings());
    return 0;
}
