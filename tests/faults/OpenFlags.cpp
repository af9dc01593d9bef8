/*
 * Looks at two flag bits; O_TMPFILE is compared whole because its mask includes O_DIRECTORY.
 */
#include "OpenFlags.h"

#include <fcntl.h>

bool SystemCallFaults_openTakesMode(int flags)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}
