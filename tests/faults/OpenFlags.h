#pragma once

// Apart from the calls it stands in for, which the system headers declare: whether open's flags bring a mode.
bool SystemCallFaults_openTakesMode(int flags);
