#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// GoogleTest with one QApplication for the whole run; headless on a 1280 x 800 screen unless told otherwise.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELMAR_FIXTURES "/screens/1280x800.json");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
