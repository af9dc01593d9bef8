/*
 * Carries the names table between a file and the import and export in memory, and turns trouble
 * with the file into a result. An import opens the file, checks its size, reads it and then hands
 * the bytes on, so any failure up to there leaves the records alone.
 */
#include "NamesCsv.h"
#include "RegularFile.h"
#include "SafeFileWriter.h"

#include <QDir>
#include <QFile>

FileSaveResult ZK4NamesCsv_exportFile(const QString& fileName, const ProductLibrary& library,
                                      const ProductGroups_Tag& groups)
{
    SafeFileWriter file(fileName);
    // When open fails nothing is exported, and result() reports that failure.
    if (file.open())
        file.commit(ZK4NamesCsv_export(library, groups), 0);
    return file.result();
}

NamesImportResult ZK4NamesCsv_importFile(const QString& fileName, ProductLibrary& library, ProductGroups_Tag& groups,
                                         const NamesImportOptions& options)
{
    const QString path = QDir::toNativeSeparators(fileName);
    // A file that could not be read is told as a save that failed is: the cause, then the path.
    const auto unreadable = [&path](const QString& cause) {
        return Result<NamesImportFailure>::failedFor(cause + QStringLiteral(": ") + path, cause,
                                                     NamesImportFailure::Unreadable)
            .as<NamesImportResult>();
    };
    QFile file(fileName);
    if (const Result<RegularFileOpen> opened = ZK4File_openRegularForReading(file); !opened.ok)
        return unreadable(opened.cause);
    if (file.size() > ZK4_NAMES_CSV_MAX_BYTES)
        return unreadable(QStringLiteral("The file is %1 bytes; a names table is at most %2.")
                              .arg(file.size())
                              .arg(ZK4_NAMES_CSV_MAX_BYTES));
    // The read is capped too, since the file may grow after its size was checked.
    const QByteArray csv = file.read(ZK4_NAMES_CSV_MAX_BYTES);
    // A failed read can still return some bytes; a table cut short must not be imported.
    if (file.error() != QFileDevice::NoError)
        return unreadable(file.errorString());
    NamesImportResult result = ZK4NamesCsv_import(csv, library, groups, options);
    // Refused cells come without a message, so no path is added for them.
    if (!result.message.isEmpty())
        result.message = path + QStringLiteral(": ") + result.message;
    return result;
}
