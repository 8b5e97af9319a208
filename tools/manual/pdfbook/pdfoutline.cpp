/*
 * Appends a bookmark outline to a PDF as an incremental update. It finds the last trailer and
 * startxref and reads /Size, /Root, /Info and the page list with regular expressions over the
 * bytes taken as Latin-1. The new objects are numbered from /Size on and written after the old
 * bytes, together with a rewritten catalogue. A cross-reference section and a trailer follow, with
 * /Prev pointing at the old table. Level-2 entries nest under the last level-1 entry before them.
 */
#include "pdfoutline.h"

#include <QRegularExpression>

namespace {

// A text string the way outline titles are written: UTF-16 with its byte-order mark, in hex.
QByteArray PdfText(const QString &text)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

QByteArray Ref(int object)
{
    return QByteArray::number(object) + " 0 R";
}

// The text of object number's dictionary, without its outer "<<" and ">>".
QByteArray ObjectDictionary(const QByteArray &pdf, int number)
{
    // The lazy match stops at the first ">>" followed by endobj. Nested dictionaries inside still
    // match, but a dictionary followed by a stream does not.
    const QRegularExpression object(QStringLiteral(R"((?:^|[\r\n])%1 0 obj\s*<<([\s\S]*?)>>\s*endobj)").arg(number));
    const QRegularExpressionMatch match = object.match(QString::fromLatin1(pdf));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

int Number(const QByteArray &text, const char *pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(QLatin1String(pattern)).match(QString::fromLatin1(text));
    // Returns group 1 as an integer, or -1 when the pattern does not match.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

QByteArray WithPdfOutline(const QByteArray &pdf, const QList<TOutlineEntry> &entries, QString &error)
{
    // lastIndexOf takes the newest trailer when the PDF has been updated before.
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startXrefAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startXrefAt < trailerAt) {
        error = QStringLiteral("no cross-reference table");
        return {};
    }
    const QByteArray trailer = pdf.mid(trailerAt, startXrefAt - trailerAt);
    const int size = Number(trailer, R"(/Size\s+(\d+))");
    const int root = Number(trailer, R"(/Root\s+(\d+)\s+0\s+R)");
    const int info = Number(trailer, R"(/Info\s+(\d+)\s+0\s+R)");
    // This is the byte offset of the old cross-reference table, kept as /Prev in the new trailer.
    const int previousXref = Number(pdf.mid(startXrefAt), R"(startxref\s+(\d+))");
    const QByteArray catalogue = ObjectDictionary(pdf, root);
    const QByteArray pages = ObjectDictionary(pdf, Number(catalogue, R"(/Pages\s+(\d+)\s+0\s+R)"));
    QList<int> pageObjects;
    const QRegularExpression kid(QStringLiteral(R"((\d+)\s+0\s+R)"));
    const qsizetype kidsAt = pages.indexOf("/Kids");
    // Only the references in the /Kids array of the root pages node are read, in order, as pages
    // 1, 2, and so on. Without /Kids the loop does not run.
    const QByteArray kids = pages.mid(kidsAt, pages.indexOf(']', kidsAt) - kidsAt);
    for (auto it = kid.globalMatch(QString::fromLatin1(kids)); kidsAt >= 0 && it.hasNext();)
        pageObjects.append(it.next().captured(1).toInt());
    if (size < 1 || root < 0 || previousXref < 0 || catalogue.isEmpty() || pageObjects.isEmpty()) {
        error = QStringLiteral("the PDF's catalogue or pages were not found");
        return {};
    }

    // Object numbers: the outline's root, then one per entry.
    const int outlineRoot = size;
    const auto entryObject = [&](qsizetype index) { return outlineRoot + 1 + int(index); };
    QList<qsizetype> parents(entries.size(), -1);
    QList<QList<qsizetype>> children(entries.size());
    QList<qsizetype> topLevel;
    // For example, levels 1, 2, 2, 1 give topLevel {0, 3} and children[0] = {1, 2}. A level-2
    // entry with no level-1 entry before it is top-level, and so is any level other than 2.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].Level == 2 && !topLevel.isEmpty()) {
            parents[i] = topLevel.last();
            children[topLevel.last()].append(i);
        } else {
            topLevel.append(i);
        }
    }

    QList<QByteArray> objects; // in number order from outlineRoot
    QByteArray rootDict = "<<\n/Type /Outlines\n";
    // An empty outline gets no /First, /Last or /Count.
    if (!topLevel.isEmpty())
        rootDict += "/First " + Ref(entryObject(topLevel.first())) + "\n/Last " + Ref(entryObject(topLevel.last())) +
                    "\n/Count " + QByteArray::number(topLevel.size()) + "\n";
    objects.append(rootDict + ">>");
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TOutlineEntry &entry = entries[i];
        const QList<qsizetype> &siblings = parents[i] < 0 ? topLevel : children[parents[i]];
        const qsizetype at = siblings.indexOf(i);
        // Page is clamped to the page count, so 0 points at the first page and a page past the end
        // points at the last.
        const int page = pageObjects.value(std::clamp(entry.Page, 1, int(pageObjects.size())) - 1);
        QByteArray dict = "<<\n/Title " + PdfText(entry.Title) + "\n/Parent " +
                          Ref(parents[i] < 0 ? outlineRoot : entryObject(parents[i])) + "\n";
        if (at > 0)
            dict += "/Prev " + Ref(entryObject(siblings[at - 1])) + "\n";
        if (at + 1 < siblings.size())
            dict += "/Next " + Ref(entryObject(siblings[at + 1])) + "\n";
        if (!children[i].isEmpty())
            dict += "/First " + Ref(entryObject(children[i].first())) + "\n/Last " +
                    Ref(entryObject(children[i].last())) + "\n/Count -" + QByteArray::number(children[i].size()) +
                    "\n";
        // /XYZ with null left and zoom keeps those as they are and brings TopPt to the top of the
        // view.
        dict += "/Dest [" + Ref(page) + " /XYZ null " + QByteArray::number(entry.TopPt, 'f', 1) + " null]\n>>";
        objects.append(dict);
    }

    QByteArray out = pdf;
    // The first new object must start on a line of its own.
    if (!out.endsWith('\n'))
        out += '\n';
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset is taken before each object is appended, for its entry in the cross-reference
        // section.
        offsets.append(out.size());
        out += QByteArray::number(outlineRoot + int(i)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype catalogueAt = out.size();
    // The catalogue is redefined under its own number with its old entries plus /Outlines. A later
    // definition of an object is the one readers use.
    out += QByteArray::number(root) + " 0 obj\n<<" + catalogue + "/Outlines " + Ref(outlineRoot) +
           "\n/PageMode /UseOutlines\n>>\nendobj\n";

    const qsizetype xrefAt = out.size();
    // There are three subsections: the free object 0, the single catalogue entry, and the new
    // objects, which are contiguous from outlineRoot.
    out += "xref\n0 1\n0000000000 65535 f \n";
    out += QByteArray::number(root) + " 1\n" + QByteArray::number(catalogueAt).rightJustified(10, '0') + " 00000 n \n";
    out += QByteArray::number(outlineRoot) + ' ' + QByteArray::number(objects.size()) + '\n';
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // The new /Size is outlineRoot + objects.size(); with root 40 and 5 entries it is 46.
    out += "trailer\n<<\n/Size " + QByteArray::number(outlineRoot + objects.size()) + "\n/Root " + Ref(root) + "\n";
    if (info >= 0)
        out += "/Info " + Ref(info) + "\n";
    out += "/Prev " + QByteArray::number(previousXref) + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) +
           "\n%%EOF\n";
    return out;
}
