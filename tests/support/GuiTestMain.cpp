#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // Text is measured through the platform's fonts, which need the GUI application; no screen is needed, also
    // when the build lists the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
