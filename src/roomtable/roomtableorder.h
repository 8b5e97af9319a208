#pragma once
// The two orders the room table can be sorted in. A sort moves whole rows and changes no
// value, so a later download numbers the entries in the new order. Both sorts are stable.

#include "roomtable/roomtabledataset.h"

// By user code (the code a visitor keys in): numerically where both codes are numbers,
// otherwise as text; rows without a code last.
void SortByUserCode(TMemoryTable &table);
// By name in the collation of the user's locale; rows without a name last.
void SortByName(TMemoryTable &table);
