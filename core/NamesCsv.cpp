/*
 * Turns the product and group names into table rows and brings such rows back into the records. An
 * import goes in stages: the header is compared, RowReader turns the rows into NameChange entries
 * or refusals, acceptedChanges tries the changes on copies of the records, and store then writes
 * the accepted ones into the caller's records. A failure before that last stage leaves the records
 * untouched. Rows count from 1 with the header as row 1, while slots, groups and languages are
 * indexes from 0.
 */
#include "NamesCsv.h"

#include "Csv.h"
#include "GroupRules.h"
#include "Library.h"
#include "NameField.h"
#include "NameRefusals.h"
#include "TerminalText.h"

#include <QHash>
#include <algorithm>
#include <memory>

namespace {

constexpr int kindColumn = 0;
constexpr int numberColumn = 1;
constexpr int firstLanguageColumn = 2;
// The width RowReader demands of a row; it must equal the number of names ZK4NamesCsv_columns
// returns.
constexpr int columnCount = firstLanguageColumn + ZK4_LANGUAGE_COUNT;

// Both kinds must stay in lower case, because read lowers the cell before comparing.
const QString productKind = QStringLiteral("product");
const QString groupKind = QStringLiteral("group");

// One name the table changes. index is the product slot or the group (slot index + 1).
struct NameChange
{
    int row = 0;
    bool group = false;
    int index = 0;
    int language = 0;
    QString name;
};

QString productName(const ProductLibrary& library, int slot, int language)
{
    return Utility_convertUtf8ToUnicode(library.products[slot].names[language], ZK4_PRODUCT_NAME_SIZE);
}

// The user groups start at entry 1 of a language's names: group 0, which the table calls group 1,
// is read from entry 1.
QString groupName(const ProductGroups_Tag& groups, int group, int language)
{
    return Utility_convertUtf8ToUnicode(groups.names[language][group + 1], ZK4_GROUP_NAME_SIZE);
}

// Decodes with the same functions that fill the exported cells, so a cell nobody edited compares
// equal.
QString storedName(const ProductLibrary& library, const ProductGroups_Tag& groups, const NameChange& change)
{
    return change.group ? groupName(groups, change.index, change.language)
                        : productName(library, change.index, change.language);
}

// A spreadsheet may save a line break inside a cell as CR LF, or as a lone CR; a name holds a line feed.
QString storedLineBreaks(const QString& cell)
{
    QString name = cell;
    // The pairs go first: replacing each CR by itself would turn "A\r\nB" into "A\n\nB", a name of
    // three lines.
    name.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    name.replace(u'\r', u'\n');
    return name;
}

NamesImportResult importFailure(NamesImportFailure kind, const QString& message)
{
    return Result<NamesImportFailure>::failed(message, kind).as<NamesImportResult>();
}

NamesImportResult headerFailure(const QString& problem)
{
    return importFailure(NamesImportFailure::Header,
                         QStringLiteral("The first row must name the columns %1; %2")
                             .arg(ZK4NamesCsv_columns().join(QStringLiteral(", ")), problem));
}

// Empty when the first row names the columns in their order; spaces around a name are let pass.
QString headerProblem(const QStringList& header)
{
    const QStringList columns = ZK4NamesCsv_columns();
    // Runs to the longer of the two lists, so a header that is too short and one that is too long
    // are both noticed; the leftmost difference is the one reported.
    for (qsizetype i = 0; i < std::max(header.size(), columns.size()); ++i) {
        if (i >= header.size())
            return QStringLiteral("column %1, \"%2\", is missing.").arg(i + 1).arg(columns.at(i));
        if (i >= columns.size())
            return QStringLiteral("column %1, %2, is one too many.").arg(i + 1).arg(ZK4Text_quoted(header.at(i)));
        // Case counts here, unlike in the kind cells. The cell and the expected name go into one
        // arg call, so a "%3" inside the cell is not taken for a place to fill.
        if (header.at(i).trimmed() != columns.at(i))
            return QStringLiteral("column %1 is %2 where \"%3\" belongs.")
                .arg(i + 1)
                .arg(ZK4Text_quoted(header.at(i)), columns.at(i));
    }
    return QString();
}

// Gathers changes and refusals over all rows, in the order read is called. It keeps references,
// and compares cells with the records as they were before the import, so nothing may be stored
// until the last row is read.
class RowReader
{
public:
    RowReader(const ProductLibrary& library, const ProductGroups_Tag& groups, const NamesImportOptions& options)
        : library(library), groups(groups), options(options)
    {
    }

    // The changes of one row; a refusal of the whole row instead when it names no product or group, or one
    // that an earlier row named.
    void read(int row, const QStringList& cells)
    {
        if (cells.size() == 1 && cells.first().isEmpty())
            return; // a blank line
        // With another number of cells it is unclear which language each one belongs to, so no
        // name of the row is taken.
        if (cells.size() != columnCount)
            return refuse(
                row,
                QStringLiteral("The row has %1 cells where the header has %2.").arg(cells.size()).arg(columnCount));
        const QString kind = cells.at(kindColumn).trimmed().toLower();
        if (kind != productKind && kind != groupKind)
            return refuse(row, QStringLiteral("The kind %1 is neither \"%2\" nor \"%3\".")
                                   .arg(ZK4Text_quoted(cells.at(kindColumn)), productKind, groupKind));
        const bool group = kind == groupKind;
        // The groups are those the menu has now; a table can rename groups but not add any.
        const int count = group ? ZK4Groups_userGroupCount(groups) : ZK4_PRODUCT_COUNT;
        bool isNumber = false;
        // Text that is no whole number, an empty cell included, clears isNumber and is refused
        // like a number out of range.
        const int number = cells.at(numberColumn).trimmed().toInt(&isNumber);
        if (!isNumber || number < 1 || number > count)
            return refuse(row, numberProblem(group, cells.at(numberColumn), count));
        const int index = number - 1;
        // Products and groups share one hash without clashing: product 3 has key 2, group 3 has
        // key 42.
        const int key = group ? ZK4_PRODUCT_COUNT + index : index;
        if (const auto earlier = rowOf.constFind(key); earlier != rowOf.cend())
            return refuse(row, QStringLiteral("%1 %2 is already in row %3.")
                                   .arg(group ? QStringLiteral("Group") : QStringLiteral("Product"))
                                   .arg(number)
                                   .arg(*earlier));
        // Entered after the checks above, so a row refused by them does not block a later, correct
        // row for the same number. A row that changes no name still claims its number.
        rowOf.insert(key, row);

        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language) {
            NameChange change{row, group, index, language, cells.at(firstLanguageColumn + language)};
            const QString stored = storedName(library, groups, change);
            // Compared before the line breaks are converted: a stored name that itself holds a CR
            // would otherwise look changed and be rewritten.
            if (change.name == stored)
                continue;
            change.name = storedLineBreaks(change.name);
            // The second comparison catches a cell in which nothing but the spelling of the line
            // breaks differs.
            if (change.name == stored || (change.name.isEmpty() && !options.clearEmpty))
                continue;
            changes.append(change);
        }
    }

    QList<NameChange> changes;
    QList<NamesRefusal> refused;

private:
    void refuse(int row, const QString& reason) { refused.append({row, -1, reason}); }

    static QString numberProblem(bool group, const QString& cell, int count)
    {
        if (!group)
            return QStringLiteral("%1 is not the number of a product (1 to %2).")
                .arg(ZK4Text_quoted(cell), QString::number(count));
        // Without this case the message would offer a range of 1 to 0.
        if (count == 0)
            return QStringLiteral("%1 is not the number of a group: the menu has none.").arg(ZK4Text_quoted(cell));
        return QStringLiteral("%1 is not the number of a group (1 to %2).")
            .arg(ZK4Text_quoted(cell), QString::number(count));
    }

    const ProductLibrary& library;
    const ProductGroups_Tag& groups;
    const NamesImportOptions& options;
    QHash<int, int> rowOf; // product slot, or 40 + group, to the row that named it
};

// Writes to the trial copies as well as to the real records, so the names that were judged are the
// names that end up stored.
void store(ProductLibrary& library, ProductGroups_Tag& groups, const NameChange& change)
{
    const char* utf8 = Utility_convertUnicodeToUtf8(change.name);
    // The same copies as the two boxes: a product name fills its field with zeros, a group name leaves the
    // bytes behind its NUL.
    if (change.group)
        Utility_copyName(groups.names[change.language][change.index + 1], ZK4_GROUP_NAME_SIZE, utf8);
    else
        Utility_copyNameZeroFill(library.products[change.index].names[change.language], ZK4_PRODUCT_NAME_SIZE, utf8);
}

// Judges every change against the names all the others would leave, and, when refused changes are to be
// skipped, again without them until no further change is refused: a skipped change keeps a stored name that
// another change may now duplicate.
QList<NameChange> acceptedChanges(const ProductLibrary& library, const ProductGroups_Tag& groups,
                                  QList<NameChange> changes, bool skipRefused, QList<NamesRefusal>& refused)
{
    auto candidate = std::make_unique<ProductLibrary>(library);
    auto candidateGroups = std::make_unique<ProductGroups_Tag>(groups);
    while (true) {
        *candidate = library;
        *candidateGroups = groups;
        // All changes go in before the first is judged. If products 1 and 2 swap "A" and "B",
        // judging each against the old records would refuse both as duplicates. Two products given
        // the same new name are both refused.
        for (const NameChange& change : changes)
            store(*candidate, *candidateGroups, change);
        QList<NameChange> passed;
        for (const NameChange& change : changes) {
            const QString reason =
                change.group ? ZK4Names_groupNameRefusal(*candidateGroups, change.index, change.language, change.name)
                             : ZK4Names_productNameRefusal(*candidate, change.index, change.language, change.name);
            if (reason.isEmpty())
                passed.append(change);
            else
                refused.append({change.row, change.language, reason});
        }
        // Suppose product 1 changes from "Fries" to "Wings", and product 2 from "Wings" to a name
        // that is too long. Round one refuses product 2; round two has its "Wings" back and
        // refuses product 1; round three has nothing left and settles. Each unsettled round drops
        // at least one change, so the loop ends.
        const bool settled = passed.size() == changes.size();
        changes = passed;
        // Without skipRefused one round is enough, since the caller stores nothing once anything
        // is refused.
        if (settled || !skipRefused)
            return changes;
    }
}

} // namespace

QStringList ZK4NamesCsv_columns()
{
    // These two must stand in the order of kindColumn and numberColumn, since cells are found by
    // position.
    QStringList columns{QStringLiteral("kind"), QStringLiteral("number")};
    for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
        columns.append(ZK4Menus_languageName(language));
    return columns;
}

QByteArray ZK4NamesCsv_export(const ProductLibrary& library, const ProductGroups_Tag& groups)
{
    QList<QStringList> rows{ZK4NamesCsv_columns()};
    // Slots without a name get a row too, so product 1 is in row 2 and product 40 in row 41, with
    // the groups after them.
    for (int slot = 0; slot < ZK4_PRODUCT_COUNT; ++slot) {
        QStringList row{productKind, QString::number(slot + 1)};
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            row.append(productName(library, slot, language));
        rows.append(row);
    }
    for (int group = 0; group < ZK4Groups_userGroupCount(groups); ++group) {
        QStringList row{groupKind, QString::number(group + 1)};
        for (int language = 0; language < ZK4_LANGUAGE_COUNT; ++language)
            row.append(groupName(groups, group, language));
        rows.append(row);
    }
    return ZK4Csv_write(rows);
}

QString ZK4NamesCsv_refusalText(const NamesRefusal& refusal)
{
    // The reason goes in last, or together with the language name, because it may quote a cell
    // containing a "%" and a digit, which a later arg call would replace.
    if (refusal.language < 0)
        return QStringLiteral("row %1: %2").arg(refusal.row).arg(refusal.reason);
    return QStringLiteral("row %1, %2: %3")
        .arg(refusal.row)
        .arg(ZK4Menus_languageName(refusal.language), refusal.reason);
}

NamesImportResult ZK4NamesCsv_import(const QByteArray& csv, ProductLibrary& library, ProductGroups_Tag& groups,
                                     const NamesImportOptions& options)
{
    const CsvReadResult table = ZK4Csv_read(csv);
    if (!table.ok) {
        NamesImportResult result = importFailure(NamesImportFailure::NotText,
                                                 QStringLiteral("line %1: %2").arg(table.line).arg(table.message));
        result.line = table.line;
        return result;
    }
    // Must come before first() is called below, which needs at least one record.
    if (table.records.isEmpty())
        return headerFailure(QStringLiteral("the file is empty."));
    if (const QString problem = headerProblem(table.records.first().cells); !problem.isEmpty())
        return headerFailure(problem);

    RowReader rows(library, groups, options);
    // Record 1 is row 2. Rows are not lines of the file: a name with a line break spreads its row
    // over two lines.
    for (qsizetype i = 1; i < table.records.size(); ++i)
        rows.read(int(i + 1), table.records.at(i).cells);

    NamesImportResult result;
    result.refused = rows.refused;
    // Runs even when whole rows were refused, so the user sees the refused cells in the same
    // report and not after another attempt.
    const QList<NameChange> accepted =
        acceptedChanges(library, groups, rows.changes, options.skipRefused, result.refused);
    // The refusals arrive as whole rows first and then round by round; sorting brings them into
    // table order.
    std::stable_sort(result.refused.begin(), result.refused.end(), [](const NamesRefusal& a, const NamesRefusal& b) {
        return std::pair(a.row, a.language) < std::pair(b.row, b.language);
    });
    // No message is set here: the reasons are in refused.
    if (!result.refused.isEmpty() && !options.skipRefused) {
        result.failure = NamesImportFailure::Refused;
        return result;
    }
    for (const NameChange& change : accepted)
        store(library, groups, change);
    result.ok = true;
    result.changed = int(accepted.size());
    return result;
}
