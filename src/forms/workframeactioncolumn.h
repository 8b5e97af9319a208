#pragma once
// The column beside the parameter groups: "Download Parameter" and "Restore To Default",
// each with its note underneath.

class QLabel;
class QPushButton;
class QVBoxLayout;

QVBoxLayout *NewActionColumn(QPushButton *download, QLabel *downloadNote, QPushButton *restore, QLabel *restoreNote);
