#pragma once
// A scripted user for window tests: it answers message boxes and file dialogs from queues
// and records what was asked. Header-only, so that the support library needs no widgets;
// it installs itself as the program's prompter for its lifetime.

#include "app/userprompter.h"

#include <QList>
#include <QString>
#include <QStringList>

class TPromptScript : public TUserPrompter
{
public:
    struct TMessage
    {
        TMessageKind Kind;
        QString Caption;
        QString Text;
    };

    TPromptScript() { SetUserPrompter(this); }
    ~TPromptScript() override { SetUserPrompter(nullptr); }
    TPromptScript(const TPromptScript &) = delete;
    TPromptScript &operator=(const TPromptScript &) = delete;

    // Answers for the next message boxes, in order; without one a box gets its safe answer
    // (OK, No, Cancel).
    QList<int> Answers;
    // File names for the next open and save dialogs; an empty name or none cancels.
    QStringList OpenNames;
    QStringList SaveNames;

    QList<TMessage> Messages;
    QStringList FileDialogTitles;

    int Message(QWidget *, TMessageKind kind, const QString &caption, const QString &text) override
    {
        Messages.append({kind, caption, text});
        if (!Answers.isEmpty())
            return Answers.takeFirst();
        switch (kind) {
        case TMessageKind::ConfirmYesNo:
            return IDNO;
        case TMessageKind::ConfirmYesNoCancel:
            return IDCANCEL;
        case TMessageKind::Error:
        case TMessageKind::Info:
            break;
        }
        return IDOK;
    }

    QString OpenFileName(QWidget *, const QString &title, const QString &) override
    {
        FileDialogTitles.append(title);
        return OpenNames.isEmpty() ? QString() : OpenNames.takeFirst();
    }

    QString SaveFileName(QWidget *, const QString &title, const QString &, const QString &, const QString &) override
    {
        FileDialogTitles.append(title);
        return SaveNames.isEmpty() ? QString() : SaveNames.takeFirst();
    }

    QStringList MessageTexts(TMessageKind kind) const
    {
        QStringList texts;
        for (const TMessage &message : Messages)
            if (message.Kind == kind)
                texts.append(message.Text);
        return texts;
    }
};
