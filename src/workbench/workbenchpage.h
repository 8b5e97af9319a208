#pragma once
// The base of every workbench page: its design and its behaviour live in one class under
// workbench/pages/. The frame calls these when the record changes, before the record is
// saved or downloaded, on a language change, when the user changes pages, when the link
// to the door station comes or goes, and when the main window closes.

#include <QWidget>

class TWorkbenchContext;

class TWorkbenchPage : public QWidget
{
    Q_OBJECT
public:
    TWorkbenchPage(TWorkbenchContext &context, QWidget *parent = nullptr)
        : QWidget(parent), FContext(context) {}

    // The record's values onto the page's controls.
    virtual void ShowRecord() {}
    // The page's values into the record.
    virtual void TakeRecord() {}
    // An open cell editor and a row typed into but not left are stored, so that they count
    // as unsaved changes before a question about them; a refused value is shown and ends
    // the user's action (the edit stays as it was).
    virtual void CommitEdits() {}
    // The page's texts from the catalogue.
    virtual void ApplyLanguage() {}
    // Whether the bottom bar's Upload button shows while this page is the current one.
    virtual bool ShowsUpload() const { return true; }
    // The user is about to leave the page; false keeps the page (runs as a user action,
    // so it may ask or abort).
    virtual bool CanLeave() { return true; }
    // The page has become the current one.
    virtual void Entered() {}
    // A door station of the right model was linked (true), or the link display dropped to
    // a closed port or to no such station (false): what was read from a station before
    // no longer holds.
    virtual void LinkChanged(bool linked) { Q_UNUSED(linked); }
    // The main window closes: whatever the page runs in the background stops.
    virtual void Closing() {}

protected:
    TWorkbenchContext &Context() const { return FContext; }

private:
    TWorkbenchContext &FContext;
};
