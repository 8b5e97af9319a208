// The workbench frame: comparing what the pages hold with the linked door station.

#include "frame/workbenchframe.h"

#include "dialogs/compareform.h"
#include "i18n/textcatalogue.h"
#include "shell/messagehelpers.h"
#include "workbench/operations/accesscards.h"
#include "workbench/operations/stationcompare.h"
#include "workbench/operationscope.h"
#include "workbench/pages/access/accesspage.h"
#include "workbench/pages/accessfile/accessfilepage.h"

void TWorkbenchFrame::CompareWithDevice()
{
    if (!Link().DeviceLinked())
        ShowErrorAndAbort(Text(u"APP_DeviceOnlineError"));
    // What a download would send: the pages' values, as Save takes them, and the card list
    // of the card-file page when it holds cards (what Download would write to the station).
    TakeAllPages();
    TCardList cards;
    if (auto *filePage = qobject_cast<TAccessFilePage *>(FAccessPage->SubPage(TAccessSubPage::File)))
        cards = filePage->CardList().Cards();
    const TDifferences differences =
        AwaitDeviceOperation(*this,
                             [this, project = FProject.Device(), cards] {
                                 TDifferences found = CompareStationWithProject(Link(), project, AllProjectParts, Progress());
                                 if (cards.empty())
                                     return found;
                                 // A station without access control has no cards to compare.
                                 if (const std::optional<TDeviceCards> station = ReadDeviceCards(Link(), Progress())) {
                                     const TDifferences cardDifferences = CompareCardLists(cards, {}, {}, *station);
                                     found.insert(found.end(), cardDifferences.begin(), cardDifferences.end());
                                 }
                                 return found;
                             })
            .Take(QStringLiteral("APP_CompareCancelled"));
    TCompareForm form(window());
    form.SetDifferences(differences);
    form.exec();
}
