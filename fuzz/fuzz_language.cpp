// A language file ("Language.<code>"), from memory: decoded, split into lines, taken as the
// language names and looked up as catalogue texts are. One lookup stands for all of them: the
// catalogue's texts differ only in their keys, and applying all of them per input made this
// the slowest target for no coverage.

#include "fuzzinput.h"
#include "i18n/languages.h"
#include "i18n/languagestrings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LoadLanguageBytes(FuzzBytes(data, size));
    LanguageStrings.Value(QStringLiteral("APP_DownloadSucc"));
    return 0;
}
