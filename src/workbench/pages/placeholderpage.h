#pragma once
// A page whose contents are not built yet: an empty page in its place in the pager, so that
// the page order, the captions and the Upload button's rule hold already.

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
