#pragma once
// The help window: the user's manual inside the program, from the Markdown chapters and
// pictures the PDF is made from (no PDF viewer needed). The contents on the left list each
// chapter with its sections; Search finds the next place of a text through every chapter;
// a button opens the PDF with the desktop's viewer for printing.

#include "app/helptopics.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

// The folder of the manual's chapters (manual/, with its book.txt): the first of the user's
// folder, the program's folder and the data folder that has one; the data folder's
// manual/ when none has (for the message that says where it was looked for).
QString HelpManualFolder();

// The PDF of the manual: beside the program (a build folder), else in the data folder of an
// installed package; the place beside the program when it is in neither.
QString HelpDocumentPath();

// Opens the PDF with the desktop's viewer; says so when the file or a viewer is missing.
void OpenHelpDocument();

class THelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit THelpWindow(const QString &manualFolder, QWidget *parent = nullptr);

    // Whether the book file and its chapters were found.
    bool Loaded() const { return !FChapters.isEmpty(); }
    void ApplyLanguage();

    // Shows the topic's chapter, at its heading when it names one.
    void ShowTopic(const THelpTopic &topic);
    // Selects the next place of text after the current one, in this chapter or the next ones
    // (round to the first); false, and a note under the search, when the manual has none.
    bool FindNext(const QString &text);

    // The file name of the chapter shown ("page-debug.md").
    QString CurrentChapter() const;
    QTextBrowser *Browser() const { return FBrowser; }

private:
    struct TChapter
    {
        QString Path;
        QString Title;
        QStringList Headings; // its second-level headings, in order
        QString Markdown;
    };

    void LoadBook(const QString &manualFolder);
    void BuildDesign();
    void FillContents();
    void ShowChapter(int index, const QString &heading);
    void ContentsClicked(QTreeWidgetItem *item);
    int ChapterIndex(const QString &fileName) const;

    QList<TChapter> FChapters;
    int FCurrent = -1;
    QLabel *FLabelSearch = nullptr;
    QLineEdit *FEditSearch = nullptr;
    QPushButton *FBtnFind = nullptr;
    QPushButton *FBtnPdf = nullptr;
    QLabel *FLabelStatus = nullptr;
    QTreeWidget *FContents = nullptr;
    QTextBrowser *FBrowser = nullptr;
};
