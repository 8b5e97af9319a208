// The access card file (".acd"), from memory. Contracts: a refused file leaves the master
// cards as they were; an accepted one saves, and the saved file reloads into the same cards
// and master cards.

#include "contract.h"
#include "device/devicedata.h"
#include "device/xmlelement.h"
#include "fuzzinput.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzFolder() + QStringLiteral("fuzz.acd");
    const QString addBefore = QStringLiteral("before-add");
    const QString delBefore = QStringLiteral("before-del");
    QString masterAdd = addBefore;
    QString masterDel = delBefore;
    TCardList cards;
    try {
        cards = TDevice_VQL27X::CardListFromXml(ParseXml(FuzzBytes(data, size)), path, masterAdd, masterDel);
    } catch (const std::exception &) {
        if (masterAdd != addBefore || masterDel != delBefore)
            BreakContract("refused means unchanged", QStringLiteral("a refused file changed the master cards"));
        return 0;
    }
    try {
        TDevice_VQL27X::SaveCardList(cards, masterAdd, masterDel, path);
    } catch (const std::exception &error) {
        BreakContract("what loads saves", QString::fromUtf8(error.what()));
    }
    QString addAgain = addBefore;
    QString delAgain = delBefore;
    TCardList again;
    try {
        again = TDevice_VQL27X::LoadCardList(path, addAgain, delAgain);
    } catch (const std::exception &error) {
        BreakContract("saved reloads", QString::fromUtf8(error.what()));
    }
    if (again != cards || addAgain != masterAdd || delAgain != masterDel) {
        QFile file(path);
        BreakContract("saved reloads unchanged", file.open(QIODevice::ReadOnly) ? Printable(file.readAll()) : QString());
    }
    return 0;
}
