#pragma once

// What the editor's application carries before its first window is made.

class QApplication;

// The name its data folder is called after, the desktop entry it belongs to and the window icon.
void ZK4Editor_setUpApplication(QApplication& application);
