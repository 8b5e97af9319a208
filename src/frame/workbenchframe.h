#pragma once
// The workbench: the pages on which the door station's configuration is read, edited and
// downloaded. It owns the project document (the device record, its room table, its file
// and change marks), the pager with its pages (each a TWorkbenchPage with its own design
// and behaviour, a view over the project) and the bottom bar, and fills the main window's
// client area; its commands open, save and read into the project.

#include "shell/baseform.h"
#include "shell/operationview.h"
#include "device/devicedata.h"
#include "forms/workframeform.h"
#include "workbench/operations/operationprogress.h"
#include "workbench/operations/readall.h"
#include "workbench/workbenchcontext.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringView>

#include <atomic>
#include <vector>

class QAction;
class TAccessPage;
class TAdvParamPage;
class TInfoPage;
class TParamPage;
class TWorkbenchHost;
class TWorkbenchPage;

class TWorkbenchFrame : public TBaseFrame, public TWorkbenchContext, private TOperationView
{
    Q_OBJECT
public:
    // Upload from anywhere in the window while the button shows.
    static constexpr QKeyCombination UploadShortcut{Qt::CTRL | Qt::Key_U};
    // Presses the Cancel button of a running operation.
    static constexpr QKeyCombination CancelShortcut{Qt::Key_Escape};
    // The next and the previous page from anywhere in the window: a page's own pager takes
    // Ctrl+Tab, and Tab walks a table's cells.
    static constexpr QKeyCombination NextPageShortcut{Qt::CTRL | Qt::Key_PageDown};
    static constexpr QKeyCombination PreviousPageShortcut{Qt::CTRL | Qt::Key_PageUp};

    explicit TWorkbenchFrame(TWorkbenchHost &host, QWidget *owner = nullptr);
    ~TWorkbenchFrame() override;

    void ApplyLanguage() override;

    // Record and pages back to defaults; title "UnNamed"; no unsaved changes. The device
    // information stays as it was.
    void NewDevice();
    // Asks for a project file and shows it; a cancelled dialog changes nothing.
    void LoadFromFile();
    // Shows a project file as LoadFromFile does once a name is chosen (no save question).
    void OpenDeviceFile(const QString &fileName);
    // Offers to save an unsaved card list, then shows the card file on the card-file page.
    void OpenCardFile(const QString &fileName);
    // Saves to the current project file, or asks like SaveAs when there is none.
    void Save();
    // Asks for a file name and saves; a cancelled dialog ends the user's action (Abort).
    void SaveAs();
    // A door station of the right model has just linked: read its information and access
    // summary onto the information page.
    void CheckNewDevice();
    // Offers to save an unsaved card file; Cancel ends the calling action (silent abort).
    void QuerySaveAccessFile();
    // What is being typed into the room table or the card list is stored: it counts as an
    // unsaved change before New, Open, Close and Upload ask about one.
    void CommitEdits();
    // Every device-information value shows "Unknown".
    void ClearDevInfo();
    // Passed on to every page (see TWorkbenchPage).
    void LinkChanged(bool linked);
    void Closing();
    // "Compare with Device": the station read whole and compared with what the pages hold,
    // the differences shown in a dialog; nothing is written.
    void CompareWithDevice();

    // Sets the progress bar to position (a negative position advances it by one) and shows
    // it with its Cancel button.
    void ShowProgress(int position);
    // Asks the running operation to stop after the exchange in flight (the Cancel button).
    void CancelOperation();
    // The page step pages on (round from the last to the first), unless an operation runs;
    // the focus goes to the page tabs, from where Tab walks into the page.
    void TurnPage(int step);

    // The project differs from its file (see TProjectDocument).
    bool DataChanged() const { return FProject.Changed(); }
    // The user changed values on the pages since the last Upload, Open, Save or New (values
    // the program showed do not count); an Upload asks before it replaces them.
    bool EditedByHand() const { return FProject.EditedByHand(); }
    using TWorkbenchContext::Device;
    const TDevice_VQL27X &Device() const { return FProject.Device(); }
    // The pages in the order of WorkPage.
    const std::vector<TWorkbenchPage *> &Pages() const { return FPages; }
    // The parts whose buttons show together: the pages, the access page by its sub-pages.
    QList<QWidget *> ButtonScopes() const;

    // TWorkbenchContext
    TDeviceLink &Link() override;
    TWorkbenchHost &Host() override { return FHost; }
    TProjectDocument &Project() override { return FProject; }
    TOperationProgress &Progress() override { return FProgress; }
    TOperationView &OperationView() override { return *this; }
    void ShowAllPages() override;
    void TakeAllPages() override;
    void AccessCardsChanged(std::optional<int> knownCount) override;

private:
    // Adds page to WorkPage under its object name and design caption; captionKey names its
    // caption's text (none: the caption stays).
    template <class TPage>
    TPage *AddPage(TPage *page, const char *name, const char *caption, QStringView captionKey = {})
    {
        AddPageTab(page, name, caption, captionKey);
        return page;
    }
    void AddPageTab(TWorkbenchPage *page, const char *name, const char *caption, QStringView captionKey);
    void PageEntered(TWorkbenchPage *page);
    void AssignButtonMnemonics();
    // Every page shows the record's values (the device information aside); what their
    // change handlers mark meanwhile is no edit by hand.
    void ShowRecord();
    // The project saved to fileName; a failure is shown and ends the action.
    void SaveDeviceTo(const QString &fileName);

    // TOperationView: while an operation runs, the pages, page switches and Upload are
    // disabled; afterwards they, the focus and the hidden progress bar come back.
    void OperationStarted() override;
    void OperationEnded() override;
    void HideProgress();

    // Reading from the device.
    void Btn_UploadClick();
    // After a whole or partial read: the lists, then what was read, onto the pages.
    void ShowUploaded(const TUploadResult &read);
    void ReadDeviceInfo();
    void UpdateAccessInfo();

    // The bottom bar's progress bar and tip label as an operation's progress: called on
    // the worker, shown on the window thread in the order of the calls.
    class TFrameProgress : public TOperationProgress
    {
    public:
        explicit TFrameProgress(TWorkbenchFrame &frame) : FFrame(frame) {}
        void SetRange(int min, int max) override;
        void Step(int position) override;
        void SetTip(const QString &tip) override;
        bool CancelRequested() const override { return FCancelRequested.load(); }
        // Asks on the window thread while the operation waits; No lets Cancel be pressed again.
        bool ConfirmStop(const QString &question) override;
        void RequestCancel(bool requested) { FCancelRequested.store(requested); }

    private:
        TWorkbenchFrame &FFrame;
        std::atomic<bool> FCancelRequested{false};
    };

    TWorkbenchHost &FHost;
    TWorkFrameControls F;
    TProjectDocument FProject;
    std::vector<TWorkbenchPage *> FPages;
    std::vector<QStringView> FCaptionKeys;
    TInfoPage *FInfoPage = nullptr;
    TParamPage *FParamPage = nullptr;
    TAdvParamPage *FAdvParamPage = nullptr;
    TAccessPage *FAccessPage = nullptr;
    TFrameProgress FProgress{*this};
    QAction *FUploadKey = nullptr;
    QAction *FCancelKey = nullptr;
    int FOperations = 0;
    QPointer<QWidget> FFocusBeforeOperation;
};
