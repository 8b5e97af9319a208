// A language file ("Language.<code>"): decoded, split into lines and taken as the texts.

#include "fuzzinput.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = WriteFuzzFile(QStringLiteral("Language.FUZ"), data, size);
    if (LoadLanguageFile(path))
        LoadLanguageTexts();
    return 0;
}
