// The floor the strip's steady-state cost is held against: the least a Qt Widgets program does to show a clock.
// One frameless window of the strip's size holding one label, set to the time by a one-second timer.

#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(QStringLiteral("Qt clock floor"));
    window.setFixedSize(265, 800);

    QLabel clock(&window);
    clock.setGeometry(0, 0, 265, 800);
    clock.setAlignment(Qt::AlignCenter);
    const auto showTime = [&clock] { clock.setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); };
    showTime();

    QTimer ticker;
    ticker.setInterval(1000);
    QObject::connect(&ticker, &QTimer::timeout, &clock, showTime);
    ticker.start();

    window.show();
    return app.exec();
}
