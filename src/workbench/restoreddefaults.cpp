#include "workbench/restoreddefaults.h"

#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "shell/messagehelpers.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

QString ShownText(const QWidget *editor)
{
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(editor))
        return spin->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(editor))
        return combo->currentText();
    if (const auto *edit = qobject_cast<const QLineEdit *>(editor))
        return edit->text();
    return {};
}

// An empty choice (no list read yet, no such item) still shows as something.
QString ShownOrDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("\u2013") : text;
}

} // namespace

QStringList ShownTexts(const QList<TCaptionedEditor> &editors)
{
    QStringList texts;
    for (const TCaptionedEditor &editor : editors)
        texts.append(ShownText(editor.Editor));
    return texts;
}

QString RestoredDefaultsText(const QList<TCaptionedEditor> &editors, const QStringList &before)
{
    QStringList lines;
    for (qsizetype i = 0; i < editors.size() && i < before.size(); ++i) {
        const QString now = ShownText(editors[i].Editor);
        if (now == before[i])
            continue;
        lines.append(FillPlaceholders(Text(u"APP_DefaultRestoredValue"),
                                      {Text(editors[i].CaptionKey), ShownOrDash(before[i]), ShownOrDash(now)}));
    }
    if (lines.isEmpty())
        return Text(u"APP_DefaultsAlreadySet");
    return Text(u"APP_DefaultsRestored") + u'\n' + lines.join(u'\n');
}

void RestoreDefaults(const QList<TCaptionedEditor> &editors, const std::function<void()> &showFactoryValues)
{
    const QStringList before = ShownTexts(editors);
    showFactoryValues();
    ShowInfo(RestoredDefaultsText(editors, before));
}
