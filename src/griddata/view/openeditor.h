#pragma once
// The editor a grid has open on its current cell, handed to the model before the rows are
// used (saved, downloaded, checked): what is typed counts even when the cell was not left.

class QAbstractItemView;

// Hands the value of the editor open on view's current cell to the model, leaving the
// editor open; true when no editor is open or the model took the value (a model refusing
// it reports the refusal itself).
bool CommitOpenEditor(QAbstractItemView &view);
