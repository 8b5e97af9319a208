#pragma once
// What "Restore To Default" changed, in words: the page notes what its editors show, puts
// the factory values in, and tells the user each value that changed.

#include "workbench/captionededitor.h"

#include <QList>

#include <functional>
#include <QString>
#include <QStringList>

// What each editor shows now (a spin box with its unit, a combo box its item).
QStringList ShownTexts(const QList<TCaptionedEditor> &editors);

// "Caption: before → after" for every editor whose text changed since before was taken,
// under a heading; or that nothing changed.
QString RestoredDefaultsText(const QList<TCaptionedEditor> &editors, const QStringList &before);

// Runs showFactoryValues and tells the user what of editors it changed.
void RestoreDefaults(const QList<TCaptionedEditor> &editors, const std::function<void()> &showFactoryValues);
