#pragma once

#include <QWidget>

#include <cstdint>

class QPushButton;
class QSlider;
class QTimer;

namespace velmar {

class ClockLabel;
class DrivePanel;
class PowerPanel;
class Program;

// The main window: a borderless strip at the right of the screen with the drive panel, the opacity slider, the
// clock line, the power display and the action buttons.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(Program &program);

    // Runs once each time the window is loaded, before it is first shown: opacity, drive panel, then the tick.
    void load();

    // Gives the window one uniform opacity; true when the window system took it.
    bool applyOpacity(std::uint8_t opacity);

    // The three refreshes; the window's tick runs all three in that order, just after each second of the wall clock,
    // and then shows the failures of started power commands.
    void refreshDrivePanel();
    void refreshClock();
    void refreshPower();
    void tick();
    void reportCommandFailures();

    // The buttons' and the slider's handlers.
    void onExitClicked();
    void onAboutClicked();
    void onShutdownClicked();
    void onLogOffClicked();
    void onRestartClicked();
    void onOpacitySliderClicked();
    // A step of the slider's thumb by a key or the wheel, applied at the thumb's new position.
    void onOpacitySliderStepped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createControls();
    void createButtons();
    void connectHandlers();

    Program &m_program;
    DrivePanel *m_drivePanel = nullptr;
    ClockLabel *m_clockLabel = nullptr;
    PowerPanel *m_powerPanel = nullptr;
    QSlider *m_opacitySlider = nullptr;
    QTimer *m_tickTimer = nullptr;
    QPushButton *m_exitButton = nullptr;
    QPushButton *m_aboutButton = nullptr;
    QPushButton *m_shutdownButton = nullptr;
    QPushButton *m_logOffButton = nullptr;
    QPushButton *m_restartButton = nullptr;
    bool m_sliderHeld = false; // a mouse button is down on the slider: its release applies the position
};

} // namespace velmar
