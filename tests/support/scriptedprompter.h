#pragma once
// The scripted user of every window test: it answers message boxes and file dialogs from
// queues and records what was asked (and whether the hourglass was up meanwhile). It
// installs itself as the program's prompter for its lifetime. Header-only, so that the
// support library needs neither widgets nor the windows' library.

#include "shell/userprompter.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

struct TPromptRecord
{
    QString Kind; // "Message", "Open" or "Save"
    TMessageKind MessageKind = TMessageKind::Info;
    QString Caption; // the box's caption, or the dialog's title
    QString Text; // message text, or the file filter
    QString DefaultSuffix;
    bool WaitCursor = false; // the busy cursor showed while it was asked
    QString StartPath; // where a file dialog opened: its folder, or the suggested path
};

// Unscripted questions get their safe answer (OK, No, Cancel) and file dialogs are cancelled.
class TScriptedPrompter : public TUserPrompter
{
public:
    TScriptedPrompter() { SetUserPrompter(this); }
    ~TScriptedPrompter() override { SetUserPrompter(nullptr); }
    TScriptedPrompter(const TScriptedPrompter &) = delete;
    TScriptedPrompter &operator=(const TScriptedPrompter &) = delete;

    int Message(QWidget *, TMessageKind kind, const QString &caption, const QString &text) override
    {
        Ask({QStringLiteral("Message"), kind, caption, text, {}, WaitCursorShown(), {}});
        if (!Answers.isEmpty())
            return Answers.dequeue();
        switch (kind) {
        case TMessageKind::ConfirmYesNo:
        case TMessageKind::ConfirmDestructive:
            return IDNO;
        case TMessageKind::ConfirmYesNoCancel:
        case TMessageKind::ReplaceOrAppend:
            return IDCANCEL;
        case TMessageKind::Error:
        case TMessageKind::Info:
            break;
        }
        return IDOK;
    }
    QString OpenFileName(QWidget *, const QString &title, const QString &filter, const QString &folder) override
    {
        Ask({QStringLiteral("Open"), {}, title, filter, {}, WaitCursorShown(), folder});
        return FileNames.isEmpty() ? QString() : FileNames.dequeue();
    }
    QString SaveFileName(QWidget *, const QString &title, const QString &filter, const QString &defaultSuffix,
                         const QString &suggestedName) override
    {
        Ask({QStringLiteral("Save"), {}, title, filter, defaultSuffix, WaitCursorShown(), suggestedName});
        return FileNames.isEmpty() ? QString() : FileNames.dequeue();
    }

    // The message boxes asked, in order.
    QList<TPromptRecord> Messages() const
    {
        QList<TPromptRecord> messages;
        for (const TPromptRecord &record : Asked)
            if (record.Kind == QLatin1String("Message"))
                messages.append(record);
        return messages;
    }
    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const TPromptRecord &record : Messages())
            texts.append(record.Text);
        return texts;
    }
    QStringList MessageTexts(TMessageKind kind) const
    {
        QStringList texts;
        for (const TPromptRecord &record : Messages())
            if (record.MessageKind == kind)
                texts.append(record.Text);
        return texts;
    }
    QStringList FileDialogTitles() const
    {
        QStringList titles;
        for (const TPromptRecord &record : Asked)
            if (record.Kind != QLatin1String("Message"))
                titles.append(record.Caption);
        return titles;
    }

    QQueue<int> Answers;
    QQueue<QString> FileNames; // for open and save dialogs in turn; an empty name cancels
    QList<TPromptRecord> Asked;
    // Runs while each box or dialog is up, where a real one would run its own event loop:
    // a test posts and processes events there.
    std::function<void(const TPromptRecord &)> WhileAsked;

private:
    void Ask(const TPromptRecord &record)
    {
        Asked.append(record);
        if (WhileAsked)
            WhileAsked(record);
    }

    static bool WaitCursorShown()
    {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor && (cursor->shape() == Qt::WaitCursor || cursor->shape() == Qt::BusyCursor);
    }
};
