#pragma once
// A value typed outside its range is not sent: the user is told which one and the range.

#include "workbench/captionededitor.h"

#include <initializer_list>

// Ends the user's action with a message naming the first range spin editor (TRangeSpinBox)
// of editors whose value lies outside its range, and puts the focus on it; returns when
// every value is inside.
void RefuseOutOfRange(std::initializer_list<TCaptionedEditor> editors);
