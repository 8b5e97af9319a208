#pragma once
// The rules of a pager whose pages are workbench pages: before a change of page holds, the
// page left may keep itself (its CanLeave answers false, and the pager goes back to it);
// then the new page hears that it has been entered. Both run as user actions, so they may
// ask, show an error or end in the silent abort. Pages that are plain widgets take no part.

#include <QObject>
#include <QPointer>

#include <functional>

class QTabWidget;
class QWidget;
class TWorkbenchPage;

class TPageSwitch : public QObject
{
    Q_OBJECT
public:
    // entered runs after every change of page that held, with the new page (none for a
    // plain widget); by default the page's own Entered.
    explicit TPageSwitch(QTabWidget *pager, std::function<void(TWorkbenchPage *)> entered = {});

    // The pager's current page was exchanged without a change of page.
    void CurrentReplaced();

private:
    void Changed(int index);

    QTabWidget *FPager;
    std::function<void(TWorkbenchPage *)> FEntered;
    QPointer<QWidget> FCurrent;
    bool FGoingBack = false;
};
