#pragma once

// zk4tabulo-cli's picture part (CliPictures.h) loaded from its module: beside the program, or where the install
// puts it, at the place relative to the program's folder that the build gives.

#include "CliPictures.h"

// The part, or null with the reason in why.
const CliPictures* zk4cli_loadPictureModule(QString& why);
