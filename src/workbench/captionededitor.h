#pragma once
// An editor of a page (spin box, combo box or line editor) with the text key of its caption,
// for messages that name the value they are about.

#include <QStringView>

class QWidget;

struct TCaptionedEditor
{
    QStringView CaptionKey;
    QWidget *Editor;
};
