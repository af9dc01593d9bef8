#pragma once

// zk4tabulo-cli's picture part (CliPictures.h) loaded from the module installed with the program, whose place
// relative to the program's folder the build gives.

#include "CliPictures.h"

// The part, or null with the reason in why.
const CliPictures* zk4cli_loadPictureModule(QString& why);
