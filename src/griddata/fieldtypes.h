#pragma once
// Column types of the in-memory tables and the states of a table.

enum class TFieldType {
    ftWideString, // text with a size in characters (0: no limit)
    ftSmallint,   // integer limited to -32768..32767
    ftInteger,    // 32-bit integer
    ftWord,       // integer limited to 0..65535
    ftFloat,
    ftBoolean,
    ftTime,       // time of day
    ftBlob,       // bytes
    ftGraphic     // bytes of a picture
};

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
