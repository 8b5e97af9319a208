#pragma once
// The safety copy a clearing operation saves just before it clears the door station's cards
// or room table: what the station held, read with the ordinary reads and written as a card
// file or a room-table CSV into SafetyCopyFolder(), named by the station's installer tags
// and the time. The newest SafetyCopiesKept of each kind stay. A copy that cannot be saved
// stops the operation before its clearing command, so nothing is lost.

#include "bus/devicelink.h"
#include "workbench/operations/operationprogress.h"

#include <QDateTime>
#include <QString>

// Whether a clearing operation saves what it clears first (the installer may turn it off).
enum class TSafetyCopy { Make, Skip };

inline constexpr int SafetyCopiesKept = 20;
// The longest tags' part of a file name, in characters.
inline constexpr int SafetyCopyTagChars = 40;
// The kinds of copies, as their names begin and end.
inline constexpr const char *CardsCopyKind = "cards";
inline constexpr const char *CardsCopySuffix = "acd";
inline constexpr const char *RoomTableCopyKind = "roomtable";
inline constexpr const char *RoomTableCopySuffix = "csv";

// The tags' part of a copy's name: the project and block name joined by '-' (an empty one
// left out), every character that is neither a letter, a digit, '-' nor '_' made '_' (path
// separators, dots, blanks and control characters never reach the path), at most
// SafetyCopyTagChars long; "station" when no tag is set.
QString SafetyCopyTagsPart(const QString &project, const QString &block);

// "<folder><kind>-<tags>-<yyyyMMdd-HHmmss>.<suffix>", or with "-2", "-3", ... before the
// suffix when that name is taken: a copy never replaces another.
QString SafetyCopyPath(const QString &folder, const QString &kind, const QString &tags, const QDateTime &time,
                       const QString &suffix);

// Deletes the oldest copies of kind in folder (by the time they were written) until keep are
// left, newest (the copy just saved, if given) always among them; other files are left alone.
void PruneSafetyCopies(const QString &folder, const QString &kind, const QString &suffix, int keep,
                       const QString &newest = {});

// Reads the station's installer tags and every card with its master cards (progress tip
// "APP_SavingCardsCopy" with the count) and saves them as a card file in SafetyCopyFolder();
// returns its full path, or an empty text when the station holds no card (nothing to lose).
// Fails with "APP_SafetyCopyFailed" (the reason on a line of its own) when the read fails,
// the station has no access control or the file cannot be written; cancelled during the
// read with "APP_SafetyCopyCancelled". Either way nothing was sent that changes the station.
QString SaveCardsSafetyCopy(TDeviceLink &link, TOperationProgress &progress);

// The same for the room table (progress tip "APP_SavingNamesCopy"): every entry the station
// holds, as a room-table CSV in the format the room table page exports and imports; empty
// when the station holds no entry.
QString SaveRoomTableSafetyCopy(TDeviceLink &link, TOperationProgress &progress);
