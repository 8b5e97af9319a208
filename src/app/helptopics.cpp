/*
 * Maps a widget's object name to a manual chapter file and an optional heading, using a fixed
 * table searched in order. HelpTopicInFront tries the dialog in front first. Then it walks up from
 * the current page through its parents and takes the first widget that has a row.
 */
#include "app/helptopics.h"

#include <QWidget>

namespace {

// One table row; an empty Heading means the chapter's beginning.
struct TTopicRow
{
    const char *ObjectName;
    const char *Chapter;
    const char *Heading;
};

// The headings are the English manual's (docs/manual/en).
constexpr TTopicRow TopicRows[] = {
    {"Page_Info", "page-information.md", ""},
    {"Page_Param", "page-parameter.md", ""},
    {"Page_AdvParam", "page-advanced.md", ""},
    {"Page_Access", "page-access.md", ""},
    {"Page_RoomTable", "page-roomtable.md", ""},
    {"Page_Debug", "page-debug.md", ""},
    {"Page_Trace", "page-trace.md", ""},
    {"AccessCardInputForm", "page-access.md", ""},
    {"CardViewForm", "page-access.md", ""},
    {"MCardSettingForm", "page-access.md", ""},
    {"CompareForm", "files.md", "Project files"},
    {"CommSettingForm", "getting-started.md", "Choosing the port"},
    {"ViewLogForm", "files.md", "The log"},
};

// Returns the first row whose name matches exactly, or nullptr when none does.
const TTopicRow *RowOf(const QString &objectName)
{
    for (const TTopicRow &row : TopicRows)
        if (objectName == QLatin1String(row.ObjectName))
            return &row;
    return nullptr;
}

}

THelpTopic HelpTopicOf(const QString &objectName)
{
    if (const TTopicRow *row = RowOf(objectName))
        return {QString::fromLatin1(row->Chapter), QString::fromLatin1(row->Heading)};
    // An unknown name gives an empty topic, which stands for the first chapter.
    return {};
}

THelpTopic HelpTopicInFront(QWidget *front, QWidget *currentPage)
{
    if (front && RowOf(front->objectName()))
        return HelpTopicOf(front->objectName());
    // The innermost widget that has a row wins over the pages that hold it.
    for (QWidget *widget = currentPage; widget; widget = widget->parentWidget())
        if (RowOf(widget->objectName()))
            return HelpTopicOf(widget->objectName());
    return {};
}
