#pragma once

#include <QEvent>
#include <QLineEdit>
#include <QString>

#include <functional>
#include <optional>

#include "sysutils.h"

class TForm;
using TObject = QObject;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
enum TBorderStyle { bsNone, bsSingle };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A one-line edit control, the grid's cell.
//
// The control holds its text itself: Text() is what the change handler sees, and SetText()
// compares, replaces and runs OnChange before it returns (nested when called from inside
// OnChange). The widget shows that text; while the control is handling one of its own events
// the widget is brought up to date when the event is done, so Qt's line edit is never changed
// under its own feet.
//
// Long runs of changes made by code can skip the widgets: while a Deferral says so, the cells'
// texts and the focus change at once but their widgets and the focus only follow when the
// deferral brings them up to date (see SetDeferral).
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    // Owned by and placed on the form; takes the form's font.
    explicit TEdit(TForm* Owner);
    ~TEdit() override;

    // Position and size, in the form's client pixels.
    int Left() const { return x(); }
    int Top() const { return y(); }
    void SetLeft(int value) { move(value, y()); }
    void SetTop(int value) { move(x(), value); }
    void SetWidth(int value) { resize(value, height()); }
    void SetHeight(int value) { resize(width(), value); }

    void SetBevelInner(TBevelCut value);
    void SetBevelKind(TBevelKind value);
    // Whether the control draws its flat bevel itself (it does unless told): off where the
    // owner draws the lines between its controls in one piece over them.
    void SetBevelPainted(bool painted);
    void SetBorderStyle(TBorderStyle value);
    // Only digits can be typed (full-width ones go in as ASCII); an input method's commit or a
    // paste goes in only when it is one digit.
    void SetNumbersOnly(bool value);
    void SetMaxLength(int value) { setMaxLength(value); }
    void SetAlignment(TAlignment value);
    void SetVisible(bool value) { setVisible(value); }

    void SetFontSize(int points);
    bool FontBold() const { return font().bold(); }
    void SetFontBold(bool bold);
    // The font colour as set. It shows as set unless it is hard to read on the background (a
    // dark palette's base, say): then a black shows in the palette's text colour and any other
    // colour is lightened or darkened until it reads, keeping its hue.
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);
    // Background colour.
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // Whether the caret shows while the control shows no text (it does unless told): off where
    // something drawn over the control fills an empty one and marks the focus instead.
    bool CaretWhenEmpty() const { return caretWhenEmpty_; }
    void SetCaretWhenEmpty(bool shown);

    const QString& Text() const { return text_; }
    // Equal text does nothing; other text replaces it and runs OnChange before returning.
    void SetText(const QString& text);

    // Asks OnEditing, as the keys that edit do, before an edit made for the user (a paste of
    // one digit); false when it is turned down. The edit then meets the text as the handler
    // left it.
    bool AllowEdit();

    // Enters text as if typed at the cursor: it replaces the selection, and is turned down
    // where typing it would be (not a digit, or no room for it).
    void Type(const QString& text);

    // Focuses the control. Focus arriving from another control selects the whole text, so
    // typing a digit replaces the one shown; focusing the focused control changes nothing.
    void SetFocus();

    // Whoever holds the cells' widgets and focus back while code changes them (UI thread only).
    class Deferral {
    public:
        // Whether widget updates and focus changes are held back now.
        virtual bool Defers() const = 0;
        // cell's widget shows an older text now; its focus change is to be made later.
        virtual void Behind(TEdit* cell) = 0;
        virtual void FocusLater(TEdit* cell) = 0;
        // A focus change made now: one still pending is overridden.
        virtual void FocusNow(TEdit* cell) = 0;
        // Brings every cell's widget, and the focus, up to date with the cells now.
        virtual void CatchUp() = 0;
        // Before user input is handled; routed: it has reached a cell (pointer input by
        // position, keys by the focus), else it is seen at the window.
        virtual void BeforeInput(QEvent::Type type, bool routed) = 0;
        // cell is going: nothing may be kept of it.
        virtual void Gone(TEdit* cell) = 0;

    protected:
        ~Deferral() = default;
    };
    // Installs deferral (nullptr: none, every change shows at once); returns the one before.
    static Deferral* SetDeferral(Deferral* deferral);
    // Tells the deferral of user input seen at the window, before Qt routes it.
    static void BeforeInput(QEvent::Type type);

    // For the deferral: whether the widget shows an older text, bringing it up to date, and the
    // focus change made now.
    bool WidgetStale() const { return widgetStale_; }
    void SyncWidget();
    void ApplyFocus();

    // How a character reads as a digit 0..9 where only digits may be typed, and how text that
    // comes in as one piece (an input method's commit, a paste) reads as one digit; nothing
    // for anything else. Unset, '0'..'9' are the digits, and text must be exactly one of them.
    std::function<std::optional<int>(char32_t c)> DigitOf;
    std::function<std::optional<int>(const QString& text)> ReadDigit;
    // The digit c stands for here.
    std::optional<int> Digit(char32_t c) const;

    std::function<void(TObject* Sender)> OnChange;
    // When set, the paste and copy keys run these instead of pasting into the control or
    // copying its selection.
    std::function<void(TObject* Sender)> OnPaste;
    std::function<void(TObject* Sender)> OnCopy;
    // Runs for every key pressed in the control, Tab and Shift+Tab aside, before the control
    // handles it. Key is the virtual-key code; a handler that sets it to 0 swallows the key.
    std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)> OnKeyDown;
    // Runs before the user changes the text, whichever way (a key, a cut, an input method's
    // commit); a handler that returns false turns the change down, and the cell keeps its text.
    // The keys that edit (a digit, Delete, Backspace) ask it before they are handled, so they
    // meet the text as the handler left it.
    std::function<bool(TObject* Sender)> OnEditing;
    // Runs when the user asks for the control's context menu (the right button, the menu key),
    // at globalPos; the line edit's own menu never shows.
    std::function<void(TObject* Sender, const QPoint& globalPos)> OnContextMenu;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // Qt's own text accessors would bypass the handler; Text() and SetText() are the cell's.
    using QLineEdit::setText;
    using QLineEdit::text;

    void UserEdited(const QString& text);
    // Text that comes in as one piece, read as one digit, in ASCII; nothing for anything else.
    std::optional<QString> OneDigit(const QString& text) const;
    void Paste();
    // Puts the colours set into the widget's palette, the text's chosen against the background.
    void ShowColors();

    QString text_;
    TColor fontColor_ = clWindowText;
    TColor color_ = clWindow;
    bool fontColorSet_ = false;  // until set, the text and background follow the palette
    bool colorSet_ = false;
    bool showingColors_ = false;
    TBevelKind bevelKind_ = bkNone;
    bool bevelPainted_ = true;
    bool numbersOnly_ = false;
    int eventDepth_ = 0;        // > 0 while the control handles one of its own events
    bool widgetStale_ = false;  // the widget still shows an older text
    bool caretWhenEmpty_ = true;
    bool preedit_ = false;  // an input method is composing text in the control
};

// The virtual-key code of a Qt key event (37 to 40 for the arrows), 0 for a key without one.
WORD VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);
