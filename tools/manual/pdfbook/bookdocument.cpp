#include "bookdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

namespace {

constexpr qreal BodyPointSize = 10;
// Font sizes of the heading levels 1 to 3 (points); deeper ones are body-sized and bold.
constexpr qreal HeadingPointSizes[] = {20, 14, 11.5};
// A picture may take this share of a page's height, so that its paragraph fits too.
constexpr qreal PictureHeightShare = 0.85;

QTextCharFormat TextFormat(qreal pointSize, bool bold)
{
    QTextCharFormat format;
    format.setFontPointSize(pointSize);
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    return format;
}

QList<QTextBlock> BlocksFrom(const QTextBlock &first)
{
    QList<QTextBlock> blocks;
    for (QTextBlock block = first; block.isValid(); block = block.next())
        blocks.append(block);
    return blocks;
}

// The block holds nothing but one picture.
bool IsPictureBlock(const QTextBlock &block)
{
    int pictures = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().charFormat().isImageFormat())
            ++pictures;
        else if (!it.fragment().text().trimmed().isEmpty())
            return false;
    }
    return pictures == 1;
}

} // namespace

TBookDocument::TBookDocument(const TBookSource &source, const QString &version, const QString &shotsFolder,
                             QSizeF pageSize)
    : FSource(source), FVersion(version), FShotsFolder(shotsFolder), FPageSize(pageSize),
      FDocument(std::make_unique<QTextDocument>())
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(BodyPointSize);
    FDocument->setDefaultFont(font);
    FDocument->setDocumentMargin(0);
    FDocument->setPageSize(FPageSize);
}

// The chapter's text with every picture named by an absolute path: "shots/x.png" is a
// screenshot of the build, any other name lies beside the chapter.
QString TBookDocument::ChapterMarkdown(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        FError = QStringLiteral("cannot read %1").arg(path);
        return {};
    }
    const QString text = QString::fromUtf8(file.readAll());
    const QDir chapterFolder = QFileInfo(path).absoluteDir();
    static const QRegularExpression picture(QStringLiteral(R"(!\[([^\]]*)\]\(([^)\s]+)\))"));
    QString resolved;
    qsizetype at = 0;
    for (auto it = picture.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(2);
        const QString file = name.startsWith(QLatin1String("shots/"))
                                 ? QDir(FShotsFolder).absoluteFilePath(name.mid(6))
                                 : chapterFolder.absoluteFilePath(name);
        FPictureFiles.append({file, path});
        resolved += text.mid(at, match.capturedStart() - at);
        resolved += QStringLiteral("![%1](%2)").arg(match.captured(1), file);
        at = match.capturedEnd();
    }
    resolved += text.mid(at);
    return resolved;
}

bool TBookDocument::Build()
{
    QString chapters;
    for (const QString &path : FSource.Chapters) {
        const QString markdown = ChapterMarkdown(path);
        if (!FError.isEmpty())
            return false;
        chapters += markdown + QStringLiteral("\n\n");
    }
    QTextDocument body;
    body.setMarkdown(chapters);
    int entries = 0;
    for (const QTextBlock &block : BlocksFrom(body.begin()))
        if (block.blockFormat().headingLevel() == 1 || block.blockFormat().headingLevel() == 2)
            ++entries;

    AddTitlePage();
    AddContents(entries);
    QTextCursor cursor(FDocument.get());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    const int bodyStart = cursor.position();
    cursor.insertFragment(QTextDocumentFragment(&body));
    // The fragment's first block went into the block inserted for it, with that block's format.
    QTextCursor(FDocument->findBlock(bodyStart)).setBlockFormat(body.begin().blockFormat());
    if (!LoadPictures())
        return false;
    StyleBlocks();
    KeepHeadingsWithNext();
    FillContentsPages();
    return true;
}

void TBookDocument::AddTitlePage()
{
    QTextCursor cursor(FDocument.get());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextBlockFormat first = centred;
    first.setTopMargin(FPageSize.height() * 0.3);
    cursor.setBlockFormat(first);
    cursor.setBlockCharFormat(TextFormat(30, true));
    cursor.insertText(FSource.Title, TextFormat(30, true));
    QTextBlockFormat spaced = centred;
    spaced.setTopMargin(24);
    cursor.insertBlock(spaced, TextFormat(18, false));
    cursor.insertText(FSource.Subtitle, TextFormat(18, false));
    cursor.insertBlock(spaced, TextFormat(12, false));
    QString versionLine = FSource.VersionLine;
    cursor.insertText(versionLine.replace(QLatin1String("%1"), FVersion), TextFormat(12, false));
}

void TBookDocument::AddContents(int entries)
{
    QTextCursor cursor(FDocument.get());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat heading;
    heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    heading.setBottomMargin(12);
    cursor.insertBlock(heading, TextFormat(HeadingPointSizes[0], true));
    cursor.insertText(FSource.ContentsHeading, TextFormat(HeadingPointSizes[0], true));

    QTextTableFormat table;
    table.setBorder(0);
    table.setCellPadding(2);
    table.setCellSpacing(0);
    table.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    table.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 90),
                                     QTextLength(QTextLength::PercentageLength, 10)});
    FContents = cursor.insertTable(std::max(entries, 1), 2, table);
}

bool TBookDocument::LoadPictures()
{
    const qreal maxWidth = FPageSize.width();
    const qreal maxHeight = FPageSize.height() * PictureHeightShare;
    for (const QTextBlock &block : BlocksFrom(FDocument->begin())) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image(format.name());
            if (image.isNull()) {
                QString chapter;
                for (const auto &[file, from] : FPictureFiles)
                    if (file == format.name())
                        chapter = from;
                FError = QStringLiteral("%1: picture %2 is missing").arg(chapter, format.name());
                return false;
            }
            FDocument->addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
            const qreal scale = std::min({1.0, maxWidth / image.width(), maxHeight / image.height()});
            format.setWidth(image.width() * scale);
            format.setHeight(image.height() * scale);
            QTextCursor cursor(FDocument.get());
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return true;
}

void TBookDocument::StyleBlocks()
{
    for (const QTextBlock &block : BlocksFrom(FDocument->begin())) {
        const int level = block.blockFormat().headingLevel();
        QTextCursor cursor(block);
        if (level > 0) {
            QTextBlockFormat format = block.blockFormat();
            if (level == 1)
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            else
                format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            format.setTopMargin(level == 1 ? 0 : 14);
            format.setBottomMargin(6);
            cursor.setBlockFormat(format);
            // The importer sizes headings by an adjustment, which would override a point size.
            const qreal size = level <= 3 ? HeadingPointSizes[level - 1] : BodyPointSize;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                QTextCharFormat chars = fragment.charFormat();
                chars.clearProperty(QTextFormat::FontSizeAdjustment);
                chars.setFontPointSize(size);
                chars.setFontWeight(QFont::Bold);
                QTextCursor part(FDocument.get());
                part.setPosition(fragment.position());
                part.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                part.setCharFormat(chars);
            }
        } else if (IsPictureBlock(block)) {
            QTextBlockFormat format = block.blockFormat();
            format.setAlignment(Qt::AlignHCenter);
            format.setTopMargin(6);
            format.setBottomMargin(10);
            cursor.setBlockFormat(format);
        }
    }
    for (QTextFrame *frame : FDocument->rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table || table == FContents)
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(0.75);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(QColor(0x80, 0x80, 0x80));
        format.setBorderCollapse(true);
        format.setCellPadding(4);
        format.setCellSpacing(0);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setHeaderRowCount(1);
        table->setFormat(format);
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat header = cell.format();
            header.setBackground(QColor(0xE8, 0xE8, 0xE8));
            cell.setFormat(header);
        }
    }
}

// Where its first line is: a line that does not fit moves to the next page while its block
// starts on this one.
qreal TBookDocument::TopOf(const QTextBlock &block) const
{
    qreal top = FDocument->documentLayout()->blockBoundingRect(block).top();
    if (const QTextLayout *lines = block.layout(); lines && lines->lineCount() > 0)
        top += lines->lineAt(0).y();
    return top;
}

int TBookDocument::PageOf(const QTextBlock &block) const
{
    // A block right after a page break starts exactly on the page's edge.
    return int((TopOf(block) + 0.5) / FPageSize.height());
}

// A heading at the foot of a page, its text on the next, moves to the next page too. Each
// move shifts what follows, so this runs until nothing moves.
void TBookDocument::KeepHeadingsWithNext()
{
    for (bool moved = true; moved;) {
        moved = false;
        for (const QTextBlock &block : BlocksFrom(FDocument->begin())) {
            const QTextBlock next = block.next();
            // One that already starts a page stays: its text is longer than a page.
            if (block.blockFormat().headingLevel() == 0 || !next.isValid() || PageOf(next) == PageOf(block) ||
                block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
            // The layout after a new page break is not always redone beyond the block.
            FDocument->markContentsDirty(0, FDocument->characterCount());
            moved = true;
            break;
        }
    }
}

QList<TBookHeading> TBookDocument::Headings() const
{
    QList<TBookHeading> headings;
    const qreal pageHeight = FPageSize.height();
    for (const QTextBlock &block : BlocksFrom(FDocument->begin())) {
        const int level = block.blockFormat().headingLevel();
        if (level != 1 && level != 2)
            continue;
        const int pageIndex = PageOf(block);
        headings.append({level, block.text().trimmed(), pageIndex + 1, TopOf(block) - pageIndex * pageHeight});
    }
    return headings;
}

int TBookDocument::PageCount() const
{
    return FDocument->pageCount();
}

// Numbers change the layout only when they take another line, which they do not: two
// rounds settle it, a third proves it.
void TBookDocument::FillContentsPages()
{
    QList<TBookHeading> headings = Headings();
    for (int round = 0; round < 3; ++round) {
        // One edit block: the layout runs once for all rows, not once for each.
        QTextCursor edit(FDocument.get());
        edit.beginEditBlock();
        for (int row = 0; row < headings.size() && row < FContents->rows(); ++row) {
            const TBookHeading &heading = headings[row];
            QTextCursor title = FContents->cellAt(row, 0).firstCursorPosition();
            title.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextBlockFormat indent;
            indent.setLeftMargin(heading.Level == 1 ? 0 : 16);
            indent.setTopMargin(heading.Level == 1 ? 6 : 0);
            title.setBlockFormat(indent);
            title.insertText(heading.Text, TextFormat(BodyPointSize, heading.Level == 1));
            QTextCursor page = FContents->cellAt(row, 1).firstCursorPosition();
            page.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            QTextBlockFormat right = indent;
            right.setLeftMargin(0);
            right.setAlignment(Qt::AlignRight);
            page.setBlockFormat(right);
            page.insertText(QString::number(heading.Page), TextFormat(BodyPointSize, heading.Level == 1));
        }
        edit.endEditBlock();
        FDocument->markContentsDirty(0, FDocument->characterCount());
        const QList<TBookHeading> again = Headings();
        bool same = again.size() == headings.size();
        for (int i = 0; same && i < again.size(); ++i)
            same = again[i].Page == headings[i].Page;
        headings = again;
        if (same && round > 0)
            break;
    }
}
