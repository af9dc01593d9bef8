#pragma once

// The system's own description of a Windows error code, in the user's language, as Explorer would word it.

#include <QString>

// Without the trailing period and line break, so that it reads as the errno descriptions do: "<text>: <path>".
QString ZK4File_systemMessage(unsigned long error);
