#pragma once

// The picture files of the JSON form read and written with Qt's image readers and writers.

#include "PictureCodec.h"

const PictureCodec& ZK4Pictures_qtCodec();
