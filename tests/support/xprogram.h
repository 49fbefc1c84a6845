#pragma once

#include <QByteArray>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Where things are in the program's window, in client pixels, and the blue of the search's
// digits.
namespace xwindow {
inline const QPoint kSolveButton(80, 332);
inline const QRect kGrid(0, 0, 315, 310);
inline constexpr unsigned long kBlue = 0x0000FF;
}  // namespace xwindow

// The built program, started on the X server named by DISPLAY and driven by synthetic input,
// as a person at that display would.
class XProgram {
public:
    explicit XProgram(QString path);
    ~XProgram();  // kills the program if it still runs

    // Starts the program and waits for its window, found by its title, to be laid out and drawn.
    bool Start(const QString& title, int timeoutMs = 10000, const QStringList& arguments = {});

    // The whole window: menu bar, client area and status line.
    QSize WindowSize() const;
    // Where the client area starts in the window.
    QPoint ClientOrigin() const;
    // The window's title as it stands.
    QString Title() const;
    // Left click at a point of the window's client area, the button held down for holdMs.
    void Click(QPoint client, int holdMs = 0);
    // Key presses of printable ASCII characters, to whatever has the keyboard focus.
    void Type(const QString& keys);
    // One key (an X keysym) pressed, held for holdMs and released.
    void HoldKey(unsigned long keysym, int holdMs);
    // key (an X keysym) pressed while modifier (one, e.g. XK_Control_L) is held down.
    void Chord(unsigned long modifier, unsigned long key);
    // Types a board given as text into the grid, from cell (1, 1) on: a digit for a given,
    // the right arrow for an empty cell.
    void EnterBoard(const QString& board);
    // Pixels of the given colour (0xRRGGBB) inside a rectangle of the client area, as shown.
    int CountPixels(const QRect& client, unsigned long rgb) const;
    // Asks the window to close, as its close button does.
    void Close();

    bool WaitForExit(int timeoutMs);
    bool Running() const { return process_.state() != QProcess::NotRunning; }
    QProcess::ExitStatus ExitStatus() const { return process_.exitStatus(); }
    int ExitCode() const { return process_.exitCode(); }
    // Everything the program wrote to standard error so far.
    QByteArray Errors();
    // Why Start() failed.
    const QString& Problem() const { return problem_; }

private:
    void Key(unsigned long keysym);
    void Flush();
    // The client area as shown, a byte a pixel; empty when it cannot be read.
    QByteArray ClientPixels() const;

    QString path_;
    QProcess process_;
    QTemporaryDir runtimeDir_;
    QTemporaryDir configDir_;
    QByteArray errors_;
    QString problem_;
    struct _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
};
