#pragma once

#include "drive/hard_drive_space.h"
#include "power/battery_monitor.h"

#include <QWidget>

#include <cstdint>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;

namespace velmar {

class Program;
class PictureBox;
class LineControl;
class ShapeControl;

// The main window: a borderless strip at the right of the screen with the drive panel, the opacity slider, the
// clock line, the power display and the action buttons.
class frmRoomLeft : public QWidget {
public:
    explicit frmRoomLeft(Program &program);

    // Runs once each time the window is loaded, before it is first shown.
    void Form_Load();

    // Makes window layered with one uniform opacity; true when the window system reports no error.
    bool TranslucentForm(QWidget &window, std::uint8_t opacity);

    // Event handlers, one per control event.
    void Command1_Click();  // Exit
    void Command2_Click();  // ABOUT
    void Command3_Click();  // Shutdown
    void Command4_Click();  // Log off
    void Command5_Click();  // Restart
    void Slider1_Click();
    void Timer1_Timer();    // drive refresh
    void Timer2_Timer();    // clock line
    void tmrBattery_Timer();

    // The drive fields, as the last query left them.
    const DriveFields &driveFields() const { return m_drive; }

    // Controls, front to back.
    QPushButton *Command5 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command2 = nullptr;
    QTimer *tmrBattery = nullptr;
    QTimer *Timer2 = nullptr;
    QPushButton *Command1 = nullptr;
    QTimer *Timer1 = nullptr;
    QSlider *Slider1 = nullptr;
    QProgressBar *prgBattery = nullptr;
    QObject *sysBattery = nullptr;
    LineControl *Line6 = nullptr;
    LineControl *Line5 = nullptr;
    LineControl *Line4 = nullptr;
    LineControl *Line3 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label5 = nullptr;
    LineControl *Line2 = nullptr;
    LineControl *Line1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lblStatus = nullptr;
    PictureBox *Image2 = nullptr;
    QLabel *lblStatusString = nullptr;
    QLabel *Label3 = nullptr;
    ShapeControl *Shape1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblDiskSize = nullptr;
    QLabel *lblFileType = nullptr;
    QLabel *lblFileSystem = nullptr;
    QLabel *lblDiskName = nullptr;
    QLabel *lblDiskLabel = nullptr;
    QLabel *lblRoomLeft = nullptr;
    QLabel *lblUsedSpace = nullptr;
    QLabel *lblFreeDiskSpace = nullptr;
    QLabel *lblUsedDiskSpace = nullptr;
    PictureBox *Image1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void connectHandlers();

    // The drive query and panel.
    int ReadVolumeInfo(std::string DriveRoot);
    void ReadDiskSpace(std::string DriveRoot, bool InMegabytes);
    void ShowDriveInfo(bool InMegabytes);

    // Writes what the power monitor computed into its three controls.
    void showPowerDisplay();

    Program &m_program;
    DriveFields m_drive;
    PowerDisplay m_power;
};

} // namespace velmar
