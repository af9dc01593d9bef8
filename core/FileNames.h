#pragma once

// A Linux file name is bytes; Qt holds names as text. A name that is not valid UTF-8 would come back from the text
// as another name, so such a name is refused where it comes in, instead of opening or writing the wrong file.

#include <QByteArray>
#include <QString>

// A name as the bytes a command line carries it in, and back: the system's own bytes on Linux; UTF-8 on Windows,
// whose names are UTF-16 and whose ANSI code page holds few of them.
QByteArray ZK4File_nameBytes(const QString& name);
QString ZK4File_nameText(const QByteArray& bytes);

// Whether name, as the system gave it, comes back unchanged from the text Qt works with.
bool ZK4File_nameSurvivesText(const QByteArray& name);

// "NAME: not valid UTF-8, which a name must be to be used unchanged", the name's printable ASCII as it is and
// every other byte as \xNN.
QString ZK4File_notTextMessage(const QByteArray& name);
