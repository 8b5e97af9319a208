#pragma once
// The base of every workbench page: its design and its behaviour live in one class under
// workbench/pages/. The frame calls these when the record changes, before the record is
// saved or downloaded, on a language change and when the user changes pages.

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
    // The page's texts from the catalogue.
    virtual void ApplyLanguage() {}
    // Whether the bottom bar's Upload button shows while this page is the current one.
    virtual bool ShowsUpload() const { return true; }
    // The user is about to leave the page; false keeps the page (runs as a user action,
    // so it may ask or abort).
    virtual bool CanLeave() { return true; }
    // The page has become the current one.
    virtual void Entered() {}

protected:
    TWorkbenchContext &Context() const { return FContext; }

private:
    TWorkbenchContext &FContext;
};
