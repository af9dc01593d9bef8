#pragma once

// zk4tabulo-cli's part that needs Qt's GUI library (CliPictures.h), as the tests link it in and the program's
// loadable module hands it out.

#include "CliPictures.h"

const CliPictures& zk4cli_qtPictures();
