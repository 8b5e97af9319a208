#pragma once
// The application object: a last net that keeps exceptions from crossing Qt's event loop.

#include <QApplication>

class TVqlApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};
