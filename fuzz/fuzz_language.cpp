// A language file ("Language.<code>"), from memory: decoded, split into lines, taken as the
// language names and as every text of the catalogue.

#include "fuzzinput.h"
#include "i18n/languages.h"
#include "i18n/textcatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LoadLanguageBytes(FuzzBytes(data, size));
    LoadLanguageTexts();
    return 0;
}
