// The module zk4tabulo-cli loads when a command needs pictures decoded, encoded or drawn (CliPictureModule.h).

#include "QtCliPictures.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const CliPictures* zk4cli_pictureModule()
{
    return &zk4cli_qtPictures();
}
