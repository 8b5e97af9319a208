#pragma once
// The log viewer: the bus log lines the main window hands it, with OK to close.

#include "shell/baseform.h"
#include "forms/viewlogformdesign.h"

#include <QStringList>

class TViewLogForm : public TBaseBoxForm
{
    Q_OBJECT
public:
    explicit TViewLogForm(QWidget *owner = nullptr);

    void ApplyLanguage() override;
    void SetLogLines(const QStringList &lines);

    const TViewLogFormDesign &Design() const { return FDesign; }

private:
    TViewLogFormDesign FDesign;
};
