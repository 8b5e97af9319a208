#include "workbench/rangecheck.h"

#include "forms/rangespinbox.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "shell/messagehelpers.h"

void RefuseOutOfRange(std::initializer_list<TCaptionedEditor> editors)
{
    for (const TCaptionedEditor &editor : editors) {
        auto *spin = qobject_cast<TRangeSpinBox *>(editor.Editor);
        if (!spin || spin->InAllowedRange())
            continue;
        spin->setFocus();
        spin->selectAll();
        ShowErrorAndAbort(FillPlaceholders(Text(u"APP_ValueOutOfRange"),
                                           {Text(editor.CaptionKey), spin->text(), spin->RangeText()}));
    }
}
