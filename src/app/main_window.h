#pragma once

#include "drive/drive_figures.h"
#include "power/power_display.h"

#include <QWidget>

#include <optional>
#include <utility>

#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;

namespace velmar {

class ClockLabel;
class FittedLabel;
class Program;

// The main window: a borderless strip at the right of the screen with the drive panel, the opacity slider, the
// clock line, the power display and the action buttons.
class MainWindow : public QWidget {
public:
    explicit MainWindow(Program &program);

    // Runs once each time the window is loaded, before it is first shown: opacity, drive panel, then the timers.
    void load();

    // Gives the window one uniform opacity; true when the window system took it.
    bool applyOpacity(std::uint8_t opacity);

    // The three refreshes, each run by its timer (Timer1, Timer2, tmrBattery); the window's tick runs all three in
    // that order, just after each second of the wall clock.
    void refreshDrivePanel();
    void refreshClock();
    void refreshPower();
    void tick();
    // Shows the failures of started power commands; run by the power timer and the tick, after the power refresh.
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

    // The drive figures, as the last query left them.
    const DriveFigures &driveFigures() const { return m_drive; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct ControlRow;
    static const ControlRow kControlRows[];

    void createControls();
    // Sets how far each auto-size label of the drive panel may grow.
    void fitDrivePanelLabels();
    void createButtonsAndTimers();
    void connectHandlers();

    // The drive query and panel.
    void readDrive();
    void showDrivePanel();

    // Writes what the power display computed into its three controls.
    void showPowerDisplay();

    Program &m_program;
    DriveFigures m_drive;
    // What the drive panel shows now, and with which separators: a refresh that finds both unchanged writes nothing.
    std::optional<std::pair<DriveFigures, NumberSeparators>> m_shownDrive;
    std::optional<PowerDisplay> m_shownPower;  // what the power display shows now
    PowerDisplay m_power;

    FittedLabel *m_usedSpaceLabel = nullptr;
    FittedLabel *m_freeSpaceLabel = nullptr;
    FittedLabel *m_volumeLabelLabel = nullptr;
    FittedLabel *m_fileSystemLabel = nullptr;
    FittedLabel *m_diskSizeLabel = nullptr;
    ClockLabel *m_clockLabel = nullptr;
    FittedLabel *m_powerStatusLabel = nullptr;
    FittedLabel *m_percentLabel = nullptr;
    QProgressBar *m_batteryGauge = nullptr;
    QSlider *m_opacitySlider = nullptr;
    QTimer *m_driveTimer = nullptr;
    QTimer *m_clockTimer = nullptr;
    QTimer *m_powerTimer = nullptr;
    QTimer *m_tickTimer = nullptr;
    QPushButton *m_exitButton = nullptr;
    QPushButton *m_aboutButton = nullptr;
    QPushButton *m_shutdownButton = nullptr;
    QPushButton *m_logOffButton = nullptr;
    QPushButton *m_restartButton = nullptr;
    bool m_sliderHeld = false;  // a mouse button is down on the slider: its release applies the position
};

} // namespace velmar
