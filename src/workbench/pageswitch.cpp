/*
 * Tracks which widget the tab widget shows. When the tab changes, it asks the page being left
 * whether it can leave. A refusal switches the tab back, with FGoingBack making the switch back
 * ignore itself. Otherwise the new widget becomes current and the entered handler receives it,
 * which is null when it is not a TWorkbenchPage.
 */
#include "workbench/pageswitch.h"

#include "shell/uiaction.h"
#include "workbench/workbenchpage.h"

#include <QTabWidget>

TPageSwitch::TPageSwitch(QTabWidget *pager, std::function<void(TWorkbenchPage *)> entered)
    : QObject(pager), FPager(pager), FEntered(std::move(entered)), FCurrent(pager->currentWidget())
{
    if (!FEntered)
        FEntered = [](TWorkbenchPage *page) {
            if (page)
                page->Entered();
        };
    connect(pager, &QTabWidget::currentChanged, this, [this](int index) { Changed(index); });
}

void TPageSwitch::CurrentReplaced()
{
    FCurrent = FPager->currentWidget();
}

void TPageSwitch::Changed(int index)
{
    if (FGoingBack)
        return;
    if (auto *left = qobject_cast<TWorkbenchPage *>(FCurrent.data())) {
        bool leave = false;
        RunUiAction([&] { leave = left->CanLeave(); });
        if (!leave) {
            // Without this guard, the currentChanged signal from going back would ask the same
            // page again and reenter Changed.
            FGoingBack = true;
            FPager->setCurrentWidget(left);
            FGoingBack = false;
            return;
        }
    }
    FCurrent = FPager->widget(index);
    auto *entered = qobject_cast<TWorkbenchPage *>(FCurrent.data());
    RunUiAction([&] { FEntered(entered); });
}
