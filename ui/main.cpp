#include "DefaultImages.h"
#include "QtUserDialogs.h"
#include "frmMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    application.setWindowIcon(ZK4Images_windowIcon());
    QtUserDialogs dialogs;
    frmMain window(dialogs);
    window.show();
    application.exec();
    return 0;
}
