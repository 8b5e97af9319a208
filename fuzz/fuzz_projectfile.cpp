// The device project file (".ddx"), from memory: the XML reader and the record's reading of
// the document. Refusals are exceptions. Contracts: a refused file leaves the record as it
// was; an accepted one saves, and the saved file reloads into the same record.

#include "contract.h"
#include "device/devicedata.h"
#include "device/xmlelement.h"
#include "fuzzinput.h"

#include <QFile>

namespace {

// A record unlike the defaults wherever a file reaches, so that a partial load shows.
TDevice_VQL27X RecordBefore()
{
    TDevice_VQL27X device;
    device.ProjectName = QStringLiteral("before");
    device.DeviceName = QStringLiteral("before");
    device.Model = QStringLiteral("VQL27X-before");
    device.MonTime = 11;
    device.TimeMode = 1;
    device.DeviceFile = QStringLiteral("before.ddx");
    TNameListItem entry;
    entry.OwnerName = QStringLiteral("before");
    entry.RoomAddr = 7;
    entry.UserCode = QStringLiteral("07");
    device.NameList.push_back(entry);
    return device;
}

QString SavedText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? Printable(file.readAll()) : QStringLiteral("(unreadable)");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzFolder() + QStringLiteral("fuzz.ddx");
    const TDevice_VQL27X before = RecordBefore();
    TDevice_VQL27X device = before;
    try {
        device.LoadFromXml(ParseXml(FuzzBytes(data, size)), path);
    } catch (const std::exception &) {
        if (!(device == before))
            BreakContract("refused means unchanged", QStringLiteral("a refused file changed the record"));
        return 0;
    }
    try {
        device.SaveToFile(path);
    } catch (const std::exception &error) {
        BreakContract("what loads saves", QString::fromUtf8(error.what()));
    }
    TDevice_VQL27X reloaded = before;
    try {
        reloaded.LoadFromFile(path);
    } catch (const std::exception &error) {
        BreakContract("saved reloads", QString::fromUtf8(error.what()) + u'\n' + SavedText(path));
    }
    if (!(reloaded == device))
        BreakContract("saved reloads unchanged", SavedText(path));
    return 0;
}
