// The room-table CSV reader, from memory. Refusals are ERoomTableImport.

#include "fuzzinput.h"
#include "workbench/pages/roomtable/roomtablecsv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        RoomTableRowsFromCsv(FuzzBytes(data, size));
    } catch (const ERoomTableImport &) {
    }
    return 0;
}
