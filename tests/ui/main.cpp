#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // The tests never need a screen: without a platform of its own choosing, the program draws offscreen, also
    // when the build lists its tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
