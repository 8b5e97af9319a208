#pragma once
// An empty page holding a page's place in the pager: the page order, its caption and the
// Upload button's rule hold without its contents.

#include "workbench/workbenchpage.h"

class TPlaceholderPage : public TWorkbenchPage
{
    Q_OBJECT
public:
    enum TUpload { ShowUpload, HideUpload };

    explicit TPlaceholderPage(TWorkbenchContext &context, TUpload upload = ShowUpload, QWidget *parent = nullptr)
        : TWorkbenchPage(context, parent), FShowsUpload(upload == ShowUpload)
    {
    }

    bool ShowsUpload() const override { return FShowsUpload; }

private:
    bool FShowsUpload;
};
