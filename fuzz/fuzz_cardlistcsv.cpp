// The card-list CSV reader, from memory, against two master cards that are in the
// seeds too. A file without a CardNo column is ECardCsvUnreadable; refused lines are data.

#include "fuzzinput.h"
#include "workbench/pages/accessfile/cardlistcsv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        CardsFromCsv(FuzzBytes(data, size), QStringLiteral("00000001"), QStringLiteral("00000002"));
    } catch (const ECardCsvUnreadable &) {
    }
    return 0;
}
