#pragma once
// Controls whose component name is also their text key get their caption by name.

#include <QString>
#include <QStringView>

#include <initializer_list>

class QWidget;

// For each name: the child of root with that object name gets the text of the key of
// the same name. A missing child is a design fault and is logged.
void SetCaptionsByName(QWidget *root, std::initializer_list<QStringView> names);
