#pragma once
// A report layout: its named text objects (title and column headings) and its columns.
// The objects named "Label_..." take their texts from the catalogue when ApplyLanguage
// runs (key: the template's key prefix + the part of the name after "Label_"); the other
// objects keep their fixed texts.

#include <QList>
#include <QString>
#include <QStringList>

struct TReportColumn
{
    QString HeadingObject; // the text object above the column
    double Width = 1;      // share of the printable width
    bool Wrap = false;     // a long text breaks onto more lines instead of being cut
};

class TReportTemplate
{
public:
    static constexpr QStringView TitleObject = u"Label_Title";

    // keyPrefix: for example "Label_TraceReport_".
    TReportTemplate(QString name, QString keyPrefix, const QString &title);

    const QString &Name() const { return FName; }
    // A column whose heading is the catalogue text of headingObject ("Label_...").
    void AddColumn(const QString &headingObject, const QString &designText, double width, bool wrap = false);
    // A column whose heading is a fixed text in every language.
    void AddFixedColumn(const QString &headingObject, const QString &text, double width);

    const QList<TReportColumn> &Columns() const { return FColumns; }
    QStringList ObjectNames() const;
    // The text of an object; empty for an unknown name.
    QString ObjectText(QStringView objectName) const;
    QString Title() const { return ObjectText(TitleObject); }

    // The catalogue texts into the translated objects.
    void ApplyLanguage();

private:
    struct TTextObject
    {
        QString Name;
        QString Text;
        bool Translated = false;
    };
    void AddObject(const QString &name, const QString &text, bool translated);

    QString FName;
    QString FKeyPrefix;
    QList<TTextObject> FObjects;
    QList<TReportColumn> FColumns;
};

// The three layouts of the workbench, with the English design texts; run ApplyLanguage
// before showing one.
TReportTemplate OnlineReportTemplate();   // frxReport_Online
TReportTemplate DiagnoseReportTemplate(); // frxReport_Diagnose
TReportTemplate TraceReportTemplate();    // frxReport_Trace
