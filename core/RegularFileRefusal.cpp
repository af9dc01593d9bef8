/*
 * Builds both refusal texts from one wording, so they cannot drift apart.
 */
#include "RegularFile.h"

QString ZK4File_notRegularCause()
{
    return QStringLiteral("not a regular file");
}

QString ZK4File_notRegularMessage(const QString& path)
{
    return path + QStringLiteral(": ") + ZK4File_notRegularCause();
}
