#pragma once
// Drives a modal dialog from a test: the handler runs once the dialog is up, while the
// code under test waits in the dialog's exec(). Header-only (needs widgets).

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// The modal dialog up and ready for the user: one whose operation runs is disabled meanwhile.
inline QWidget *ReadyModalDialog()
{
    QWidget *dialog = QApplication::activeModalWidget();
    return dialog && dialog->isEnabled() ? dialog : nullptr;
}

// Runs handler on the next modal dialog that comes up (looked for every few milliseconds
// for at most a few seconds; then nothing runs and the caller's exec() stays up, so give
// the handler a way to fail loudly through the test's own checks).
inline void WhenModalShown(std::function<void(QWidget *dialog)> handler)
{
    auto *timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries, handler = std::move(handler)] {
        QWidget *dialog = ReadyModalDialog();
        if (!dialog && ++*tries < 1000)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            handler(dialog);
    });
    timer->start();
}
