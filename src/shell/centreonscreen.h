#pragma once
// Windows of the program open in the centre of their screen.

class QWidget;

void CentreOnScreen(QWidget *window);
