/*
 * Turns CSV bytes into numbered records and back. Reading drops one leading byte-order mark,
 * decodes the rest as UTF-8, then walks the text once with a position that the parser's methods
 * share: parseRecord picks a cell parser by the cell's first character, and that parser stops at
 * the delimiter, which parseRecord consumes. The first refusal ends the read with its line, and
 * records parsed before it are not returned. Writing quotes the cells that need it and ends each
 * record with CR LF.
 */
#include "Csv.h"

#include <QStringDecoder>

namespace {

const QByteArray byteOrderMark("\xEF\xBB\xBF");

constexpr QChar quote = u'"';
constexpr QChar comma = u',';
constexpr QChar carriageReturn = u'\r';
constexpr QChar lineFeed = u'\n';

CsvReadResult stoppedAt(int line, const QString& message)
{
    auto result = Result<>::failed(message).as<CsvReadResult>();
    result.line = line;
    return result;
}

// Decodes in one pass; only a malformed sequence is looked for again line by line, to name its line (no UTF-8
// sequence contains a line feed byte). A U+FEFF is kept wherever it stands, also at the start of a line: it is a
// character of the text there, not a byte-order mark.
CsvReadResult decode(QByteArrayView bytes, QString& text)
{
    // Stateless makes a sequence cut off at the end of the bytes an error, instead of leaving it
    // pending for a further call.
    const QStringDecoder::Flags flags = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
    QStringDecoder whole(QStringDecoder::Utf8, flags);
    text = whole.decode(bytes);
    if (!whole.hasError())
        return Result<>::success().as<CsvReadResult>();
    text.clear();
    int line = 1;
    for (qsizetype start = 0;; ++line) {
        const qsizetype end = bytes.indexOf('\n', start);
        QStringDecoder decoder(QStringDecoder::Utf8, flags);
        // The conversion to QString is what runs the decoder, so hasError() is meaningful only
        // after it.
        const QString part = decoder.decode(bytes.sliced(start, (end < 0 ? bytes.size() : end + 1) - start));
        // The text as a whole has already failed, so the last line is refused even without an
        // error of its own; this also ends the loop.
        if (decoder.hasError() || end < 0)
            return stoppedAt(line, QStringLiteral("The file is not UTF-8 text."));
        start = end + 1;
    }
}

class Parser
{
public:
    explicit Parser(const QString& text) : text(text) {}

    CsvReadResult parse()
    {
        CsvReadResult result;
        // Text that ends in a line feed adds no further record: "a\n" gives one, and empty text
        // gives none and still succeeds.
        while (position < text.size()) {
            CsvRecord record{line, {}};
            if (!parseRecord(record.cells))
                return stoppedAt(errorLine, error);
            result.records.append(record);
        }
        result.ok = true;
        return result;
    }

private:
    // Reads cells up to and including the record's line end, or to the end of the text.
    bool parseRecord(QStringList& cells)
    {
        while (true) {
            QString cell;
            // At the end of the text peek() returns a null character, so "a," gets its second,
            // empty cell from parseCell.
            if (!(peek() == quote ? parseQuotedCell(cell) : parseCell(cell)))
                return false;
            cells.append(cell);
            if (position >= text.size())
                return true;
            const QChar c = text.at(position++);
            if (c == comma)
                continue;
            if (c == carriageReturn)
                ++position; // the line feed that parseCell or parseQuotedCell saw behind it
            ++line;
            return true;
        }
    }

    // Stops before the comma or line end that ends the cell.
    bool parseCell(QString& cell)
    {
        const qsizetype start = position;
        for (; position < text.size(); ++position) {
            const QChar c = text.at(position);
            if (c == comma || c == lineFeed || isCrLf(position))
                break;
            if (c == quote)
                return fail(QStringLiteral("A quotation mark stands inside a cell that does not begin with one."));
            if (c == carriageReturn)
                return fail(QStringLiteral("A carriage return stands alone outside quotation marks."));
        }
        cell = text.mid(start, position - start);
        return true;
    }

    bool parseQuotedCell(QString& cell)
    {
        // Kept because line moves on with each line feed inside the cell, while an unclosed cell
        // is reported where it began.
        const int startLine = line;
        ++position;
        while (position < text.size()) {
            const QChar c = text.at(position++);
            if (c == lineFeed)
                ++line;
            if (c != quote) {
                cell += c;
                continue;
            }
            if (peek() == quote) {
                cell += quote;
                ++position;
                continue;
            }
            // The position is tested first because isCrLf() reads its index unchecked, and the
            // closing mark may be the last character of the text.
            if (position < text.size() && peek() != comma && peek() != lineFeed && !isCrLf(position))
                return fail(QStringLiteral("Text follows the closing quotation mark of a cell."));
            return true;
        }
        line = startLine;
        return fail(QStringLiteral("A cell that begins with a quotation mark is not closed."));
    }

    QChar peek() const { return position < text.size() ? text.at(position) : QChar(); }

    bool isCrLf(qsizetype at) const
    {
        return text.at(at) == carriageReturn && at + 1 < text.size() && text.at(at + 1) == lineFeed;
    }

    bool fail(const QString& message)
    {
        error = message;
        errorLine = line;
        return false;
    }

    // Held by reference, so the string has to outlive the parser.
    const QString& text;
    qsizetype position = 0;
    int line = 1;
    int errorLine = 0;
    QString error;
};

// A lone carriage return counts too, since parseCell refuses one outside quotation marks.
bool needsQuotes(const QString& cell)
{
    return cell.contains(comma) || cell.contains(quote) || cell.contains(carriageReturn) || cell.contains(lineFeed);
}

} // namespace

CsvReadResult ZK4Csv_read(const QByteArray& bytes)
{
    QByteArrayView view(bytes);
    if (view.startsWith(byteOrderMark))
        view = view.sliced(byteOrderMark.size());
    QString text;
    CsvReadResult decoded = decode(view, text);
    if (!decoded.ok)
        return decoded;
    return Parser(text).parse();
}

QByteArray ZK4Csv_write(const QList<QStringList>& records)
{
    QString text;
    for (const QStringList& record : records) {
        for (qsizetype i = 0; i < record.size(); ++i) {
            if (i > 0)
                text += comma;
            const QString& cell = record.at(i);
            // The cell a"b is written as "a""b", which parseQuotedCell turns back into a"b.
            if (needsQuotes(cell))
                text += quote + QString(cell).replace(quote, QStringLiteral("\"\"")) + quote;
            else
                text += cell;
        }
        text += QStringLiteral("\r\n");
    }
    return byteOrderMark + text.toUtf8();
}
