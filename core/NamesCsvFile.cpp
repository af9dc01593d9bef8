#include "NamesCsv.h"
#include "RegularFile.h"
#include "SafeFileWriter.h"

#include <QFile>

FileSaveResult ZK4NamesCsv_exportFile(const QString& fileName, const ProductLibrary& library,
                                      const ProductGroups_Tag& groups)
{
    SafeFileWriter file(fileName);
    if (file.open())
        file.commit(ZK4NamesCsv_export(library, groups), 0);
    return file.result();
}

NamesImportResult ZK4NamesCsv_importFile(const QString& fileName, ProductLibrary& library, ProductGroups_Tag& groups,
                                         const NamesImportOptions& options)
{
    NamesImportResult unreadable;
    unreadable.failure = NamesImportFailure::Unreadable;
    QFile file(fileName);
    QString error;
    switch (ZK4File_openRegularForReading(file, error)) {
    case RegularFileOpen::NotRegular:
        unreadable.message = ZK4File_notRegularCause();
        return unreadable;
    case RegularFileOpen::Failed:
        unreadable.message = error;
        return unreadable;
    case RegularFileOpen::Opened:
        break;
    }
    const QByteArray csv = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        unreadable.message = file.errorString();
        return unreadable;
    }
    return ZK4NamesCsv_import(csv, library, groups, options);
}
