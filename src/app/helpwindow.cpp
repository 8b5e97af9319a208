/*
 * The in-program manual. LoadBook reads the list of chapters from book.txt and each chapter's
 * Markdown, taking the first level-1 heading as the title and the level-2 headings as sections.
 * FillContents turns this into a two-level tree whose items carry their chapter index. ShowChapter
 * is the one path that changes FCurrent, loads a chapter into the browser, scrolls to a heading
 * and selects the tree item; ShowTopic, tree clicks and FindNext all go through it. The free
 * functions find the manual folder and the PDF, and open the PDF.
 */
#include "app/helpwindow.h"

#include "core/apppath.h"
#include "core/manualbook.h"
#include "forms/workframewidgets.h"
#include "i18n/formattext.h"
#include "i18n/textcatalogue.h"
#include "shell/messagehelpers.h"
#include "shell/uiaction.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString ManualSubfolder = QStringLiteral("manual/");
const QString BookFileName = QStringLiteral("book.txt");

// A Markdown heading of the given level ("## Low voltage" is level 2), without its marks;
// empty for any other line.
QString HeadingText(const QString &line, int level)
{
    // For level 2 the marks are "## ", so "### Details" and "##Details" both give empty.
    const QString marks = QString(level, u'#') + u' ';
    return line.startsWith(marks) ? line.mid(marks.size()).trimmed() : QString();
}

}

QString HelpManualFolder()
{
    // When manual/book.txt is found, the result is its folder with a trailing slash, because
    // LoadBook appends BookFileName directly.
    const QString found = FindInAppFolders(ManualSubfolder + BookFileName);
    return found.isEmpty() ? AppPath() + ManualSubfolder : QFileInfo(found).absolutePath() + u'/';
}

QString HelpDocumentPath()
{
    const QString name = QStringLiteral("RZConfig_VQL27.pdf");
    const QString beside = AppPath() + name;
    // A copy beside the program wins over one in the data folder under vql27config.
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("vql27config/") + name);
    // When the PDF is in neither place, the path beside the program is returned, so the message
    // can name it.
    return installed.isEmpty() ? beside : installed;
}

void OpenHelpDocument()
{
    // The desktop's viewer shows and prints the PDF; without the file or a viewer the user
    // learns where it was looked for.
    const QString path = QDir::toNativeSeparators(HelpDocumentPath());
    if (!QFileInfo::exists(path))
        ShowError(FillPlaceholders(Text(u"APP_HelpMissing"), {path}));
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        ShowError(FillPlaceholders(Text(u"APP_HelpNoViewer"), {path}));
}

THelpWindow::THelpWindow(const QString &manualFolder, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    LoadBook(manualFolder);
    BuildDesign();
    FillContents();
    ApplyLanguage();
    resize(960, 680);
}

void THelpWindow::LoadBook(const QString &manualFolder)
{
    QString error;
    const TBookSource book = ReadBookFile(manualFolder + BookFileName, error);
    for (const QString &path : book.Chapters) {
        QFile file(path);
        // Chapters that cannot be opened are skipped, so indexes count only the chapters that were
        // read.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        TChapter chapter;
        chapter.Path = path;
        chapter.Markdown = QString::fromUtf8(file.readAll());
        for (const QString &line : chapter.Markdown.split(u'\n')) {
            // Only the first level-1 heading becomes the title; a later "# x" fails the level-2
            // test too and is neither title nor section.
            if (const QString title = HeadingText(line, 1); !title.isEmpty() && chapter.Title.isEmpty())
                chapter.Title = title;
            else if (const QString heading = HeadingText(line, 2); !heading.isEmpty())
                chapter.Headings.append(heading);
        }
        // A chapter without a title uses its file name without the last suffix: "page-debug.md"
        // becomes "page-debug".
        if (chapter.Title.isEmpty())
            chapter.Title = QFileInfo(path).completeBaseName();
        FChapters.append(chapter);
    }
}

void THelpWindow::BuildDesign()
{
    FLabelSearch = new QLabel(this);
    FLabelSearch->setObjectName(QStringLiteral("Label_HelpSearch"));
    FEditSearch = new QLineEdit(this);
    FEditSearch->setObjectName(QStringLiteral("Edit_HelpSearch"));
    FEditSearch->setClearButtonEnabled(true);
    FLabelSearch->setBuddy(FEditSearch);
    FBtnFind = new QPushButton(this);
    FBtnFind->setObjectName(QStringLiteral("Btn_HelpFind"));
    FBtnPdf = new QPushButton(this);
    FBtnPdf->setObjectName(QStringLiteral("Btn_HelpPdf"));
    FLabelStatus = new QLabel(this);
    FLabelStatus->setObjectName(QStringLiteral("Label_HelpStatus"));

    FContents = new QTreeWidget(this);
    FContents->setObjectName(QStringLiteral("Tree_HelpContents"));
    FContents->setColumnCount(1);
    FContents->header()->setStretchLastSection(true);
    FBrowser = new QTextBrowser(this);
    FBrowser->setObjectName(QStringLiteral("Text_Help"));
    FBrowser->setOpenExternalLinks(true);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(FContents);
    splitter->addWidget(FBrowser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 700});

    auto *search = new QHBoxLayout;
    search->addWidget(FLabelSearch);
    search->addWidget(FEditSearch, 1);
    search->addWidget(FBtnFind);
    search->addSpacing(16);
    search->addWidget(FBtnPdf);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(FLabelStatus);
    layout->addWidget(splitter, 1);
    // Hidden until a search finds nothing.
    FLabelStatus->hide();

    // Return in the field and the Find button run the same search.
    const auto find = UiSlot([this] { FindNext(FEditSearch->text()); });
    connect(FEditSearch, &QLineEdit::returnPressed, this, find);
    connect(FBtnFind, &QPushButton::clicked, this, find);
    // Typing hides the "not found" note.
    connect(FEditSearch, &QLineEdit::textChanged, FLabelStatus, &QLabel::hide);
    connect(FBtnPdf, &QPushButton::clicked, this, UiSlot([] { OpenHelpDocument(); }));
    // Both a click and an activation open the item; repeating it for the same chapter does not
    // reload it, because ShowChapter reloads only when the index changes.
    const auto open = [this](QTreeWidgetItem *item) { RunUiAction([this, item] { ContentsClicked(item); }); };
    connect(FContents, &QTreeWidget::itemActivated, this, open);
    connect(FContents, &QTreeWidget::itemClicked, this, open);
}

void THelpWindow::FillContents()
{
    for (int i = 0; i < FChapters.size(); ++i) {
        auto *chapter = new QTreeWidgetItem(FContents, {FChapters.at(i).Title});
        // Chapter and section items both hold the chapter index; a section is told apart by having
        // a parent.
        chapter->setData(0, Qt::UserRole, i);
        for (const QString &heading : FChapters.at(i).Headings) {
            auto *section = new QTreeWidgetItem(chapter, {heading});
            section->setData(0, Qt::UserRole, i);
        }
    }
}

void THelpWindow::ApplyLanguage()
{
    setWindowTitle(Text(u"Title_Help"));
    FLabelSearch->setText(Text(u"Label_HelpSearch"));
    FBtnFind->setText(Text(u"Btn_HelpFind"));
    FBtnPdf->setText(Text(u"Btn_HelpPdf"));
    FContents->setHeaderLabel(Text(u"Label_HelpContents"));
    SetAccessibleCaption(FContents, Text(u"Label_HelpContents"));
}

int THelpWindow::ChapterIndex(const QString &fileName) const
{
    for (int i = 0; i < FChapters.size(); ++i)
        if (QFileInfo(FChapters.at(i).Path).fileName() == fileName)
            return i;
    return -1;
}

QString THelpWindow::CurrentChapter() const
{
    // Empty until a chapter has been shown (FCurrent is -1).
    return FCurrent < 0 ? QString() : QFileInfo(FChapters.at(FCurrent).Path).fileName();
}

void THelpWindow::ShowTopic(const THelpTopic &topic)
{
    if (!Loaded())
        return;
    const int index = ChapterIndex(topic.Chapter);
    // An unknown chapter, an empty one included, shows the first chapter from its top and ignores
    // the heading.
    ShowChapter(index < 0 ? 0 : index, index < 0 ? QString() : topic.Heading);
}

void THelpWindow::ShowChapter(int index, const QString &heading)
{
    // The source is loaded only on a change of chapter; the same chapter just scrolls.
    if (index != FCurrent) {
        FCurrent = index;
        FBrowser->setSource(QUrl::fromLocalFile(FChapters.at(index).Path), QTextDocument::MarkdownResource);
    }
    // Stays 0, the top, when the heading is empty or not found.
    int top = 0;
    if (!heading.isEmpty()) {
        // The heading's block at the top of the view.
        for (QTextBlock block = FBrowser->document()->begin(); block.isValid(); block = block.next())
            if (block.blockFormat().headingLevel() > 0 && block.text().trimmed() == heading) {
                top = int(FBrowser->document()->documentLayout()->blockBoundingRect(block).top());
                FBrowser->setTextCursor(QTextCursor(block));
                break;
            }
    } else {
        FBrowser->moveCursor(QTextCursor::Start);
    }
    // The block's top in document coordinates is used as the scroll position.
    FBrowser->verticalScrollBar()->setValue(top);
    QTreeWidgetItem *chapter = FContents->topLevelItem(index);
    QTreeWidgetItem *shown = chapter;
    // The last section with that text is selected; an empty or unknown heading selects the chapter
    // item.
    for (int i = 0; i < chapter->childCount(); ++i)
        if (chapter->child(i)->text(0) == heading)
            shown = chapter->child(i);
    // Tree signals are blocked while the selection is set from code.
    const QSignalBlocker quiet(FContents);
    FContents->setCurrentItem(shown);
}

void THelpWindow::ContentsClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // A top-level item opens its chapter from the beginning; a section passes its own text as the
    // heading.
    ShowChapter(item->data(0, Qt::UserRole).toInt(), item->parent() ? item->text(0) : QString());
}

bool THelpWindow::FindNext(const QString &text)
{
    FLabelStatus->hide();
    if (text.trimmed().isEmpty() || !Loaded())
        return false;
    // Nothing shown yet: the search starts in the first chapter.
    if (FCurrent < 0)
        ShowChapter(0, QString());
    // Searches forward from the cursor and selects the match; Qt's find is case-insensitive
    // without flags.
    if (FBrowser->find(text))
        return true;
    // The chapters after this one, then round to this one's beginning.
    for (int step = 1; step <= FChapters.size(); ++step) {
        const int index = (FCurrent + step) % FChapters.size();
        // The raw Markdown is a case-insensitive filter, so only chapters that may hold the text
        // are loaded. The current chapter is always searched again.
        if (!FChapters.at(index).Markdown.contains(text, Qt::CaseInsensitive) && index != FCurrent)
            continue;
        // An empty heading moves the cursor to the start, so find scans that chapter from its
        // beginning.
        ShowChapter(index, QString());
        if (FBrowser->find(text))
            return true;
    }
    // The note stays until the text changes or the next search.
    FLabelStatus->setText(FillPlaceholders(Text(u"APP_HelpNotFound"), {text}));
    FLabelStatus->show();
    return false;
}
