/*
 * Gives named child widgets their captions from the text catalogue: each name is both the object
 * name looked up under root and the text key, and SetCaption picks the setter that fits the
 * widget's type.
 */
#include "workbench/captionsbyname.h"

#include "i18n/textcatalogue.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <QtDebug>

namespace {

// The visible text of a label, button, check box or group box.
void SetCaption(QWidget *control, const QString &text)
{
    // Check boxes and radio buttons are QAbstractButtons, so the second branch covers them; a
    // widget of any other type only logs.
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        group->setTitle(text);
    else
        qWarning("SetCaption: %s has no caption", qPrintable(control->objectName()));
}

} // namespace

void SetCaptionsByName(QWidget *root, std::initializer_list<QStringView> names)
{
    for (const QStringView name : names) {
        const QString objectName = name.toString();
        // findChild searches all descendants by default and takes the first match, so names must
        // be unique under root.
        if (QWidget *control = root->findChild<QWidget *>(objectName))
            SetCaption(control, Text(name));
        else
            qWarning("SetCaptionsByName: no control %s", qPrintable(objectName));
    }
}
