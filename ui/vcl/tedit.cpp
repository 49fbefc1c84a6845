#include "tedit.h"

#include "ink.h"
#include "tform.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QValidator>

#include <algorithm>
#include <optional>

namespace {

// The one deferral installed, if any; UI thread only.
TEdit::Deferral* deferral = nullptr;

// Keys that may change a cell's text when typed: digits, Delete and Backspace.
bool MayEdit(const QKeyEvent* e, const TEdit& edit) {
    if (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace) return true;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const std::u32string text = e->text().toStdU32String();
    return !text.empty() && edit.Digit(text.front()).has_value();
}

// Digits only, read by the control's DigitOf; other forms of a digit (full-width ones, say)
// become their ASCII forms, so the change handler only ever sees '0'..'9'.
class DigitValidator : public QValidator {
public:
    explicit DigitValidator(TEdit* edit) : QValidator(edit), edit_(edit) {}
    State validate(QString& input, int& pos) const override {
        QString narrowed;
        for (const char32_t c : input.toUcs4()) {
            const std::optional<int> digit = edit_->Digit(c);
            if (!digit) return Invalid;
            narrowed += QChar(u'0' + *digit);
        }
        if (narrowed != input) {
            input = narrowed;
            pos = std::min(pos, int(input.size()));
        }
        return Acceptable;
    }

private:
    const TEdit* edit_;
};

}  // namespace

std::optional<int> TEdit::Digit(char32_t c) const {
    if (DigitOf) return DigitOf(c);
    if (c >= U'0' && c <= U'9') return int(c - U'0');
    return std::nullopt;
}

std::optional<QString> TEdit::OneDigit(const QString& text) const {
    std::optional<int> digit;
    if (ReadDigit)
        digit = ReadDigit(text);
    else if (text.size() == 1)
        digit = Digit(text.front().unicode());
    if (!digit) return std::nullopt;
    return QString(QChar(u'0' + *digit));
}

TEdit::Deferral* TEdit::SetDeferral(Deferral* next) {
    Deferral* previous = deferral;
    deferral = next;
    return previous;
}

void TEdit::BeforeInput(QEvent::Type type) {
    if (deferral) deferral->BeforeInput(type, false);
}

TEdit::TEdit(TForm* Owner) : QLineEdit(Owner->Client()) {
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    // Every way in for text goes through the change handler: no drops, not the line edit's
    // context menu (its Paste would cut the clipboard down to MaxLength; OnContextMenu may offer
    // one of the owner's), no middle-click selection paste.
    setAcceptDrops(false);
    connect(this, &QLineEdit::textEdited, this, &TEdit::UserEdited);
}

TEdit::~TEdit() {
    if (deferral) deferral->Gone(this);
}

void TEdit::SetBevelInner(TBevelCut value) {
    const int margin = value == bvNone ? 0 : 1;
    setTextMargins(margin, margin, margin, margin);
}

void TEdit::SetBevelKind(TBevelKind value) {
    bevelKind_ = value;
    update();
}

void TEdit::SetBevelPainted(bool painted) {
    if (bevelPainted_ == painted) return;
    bevelPainted_ = painted;
    update();
}

void TEdit::SetBorderStyle(TBorderStyle value) {
    setFrame(value != bsNone);
}

void TEdit::SetNumbersOnly(bool value) {
    numbersOnly_ = value;
    setValidator(value ? new DigitValidator(this) : nullptr);
}

void TEdit::SetAlignment(TAlignment value) {
    switch (value) {
        case taLeftJustify:
            setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            break;
        case taRightJustify:
            setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case taCenter:
            setAlignment(Qt::AlignCenter);
            break;
    }
}

void TEdit::SetFontSize(int points) {
    QFont f = font();
    f.setPointSize(points);
    setFont(f);
}

void TEdit::SetFontBold(bool bold) {
    if (bold == font().bold()) return;
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

void TEdit::SetFontColor(TColor color) {
    if (color == fontColor_) return;
    fontColor_ = color;
    fontColorSet_ = true;
    ShowColors();
}

void TEdit::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    colorSet_ = true;
    ShowColors();
}

void TEdit::ShowColors() {
    if (!fontColorSet_ && !colorSet_) return;
    QPalette p = palette();
    if (colorSet_) p.setColor(QPalette::Base, ToQColor(color_));
    // The text is chosen against the background whichever was set: a flash of colour behind
    // a dark theme's light text would hide it as much as black on a dark base.
    const QColor base = p.color(QPalette::Base);
    const QColor text =
        (parentWidget() ? parentWidget()->palette() : QPalette()).color(QPalette::Text);
    QColor ink = fontColorSet_ ? ToQColor(fontColor_) : text;
    if (ContrastRatio(ink, base) < 4.5) {
        // Black is the ordinary ink: the palette's, where black does not read.
        ink = fontColor_ == clBlack && ContrastRatio(text, base) >= 4.5
                  ? text
                  : ReadableOn(ink, base, 4.5);
    }
    p.setColor(QPalette::Text, ink);
    if (p == palette() && p.resolveMask() == palette().resolveMask()) return;
    showingColors_ = true;
    setPalette(p);
    showingColors_ = false;
}

void TEdit::changeEvent(QEvent* e) {
    QLineEdit::changeEvent(e);
    // The palette around changed (another theme, a dark one): the text is chosen again.
    if (e->type() == QEvent::PaletteChange && !showingColors_) ShowColors();
}

void TEdit::Type(const QString& text) {
    if (isReadOnly()) return;
    if (deferral) deferral->CatchUp();  // typed into what the widget shows
    insert(text);
}

void TEdit::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    SyncWidget();
    if (OnChange) OnChange(this);
}

void TEdit::SetFocus() {
    if (deferral) {
        if (deferral->Defers()) {
            deferral->FocusLater(this);
            return;
        }
        deferral->FocusNow(this);
    }
    ApplyFocus();
}

void TEdit::ApplyFocus() {
    if (window()->focusWidget() == this) return;
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

// Every change the user makes to the text, however it is made (a key, a cut, an input
// method's commit, a drop), arrives here once the widget holds it: the one place where it can
// be turned down.
void TEdit::UserEdited(const QString& text) {
    if (text == text_) return;
    const bool allowed = !OnEditing || OnEditing(this);
    // OnEditing may have changed the text (ending a search empties its cells); an edit turned
    // down leaves the cell's text as it was, and the widget shows the cell's text again.
    if (allowed && text != text_) {
        text_ = text;
        if (OnChange) OnChange(this);
    }
    if (eventDepth_ > 0)
        widgetStale_ = true;  // caught up when the event is done
    else
        SyncWidget();
}

void TEdit::Paste() {
    const QString text = QGuiApplication::clipboard()->text();
    if (!numbersOnly_) {
        SetText(text);
        return;
    }
    // Text that is not one digit is refused as a whole instead of being cut down to its first
    // character.
    if (const std::optional<QString> digit = OneDigit(text)) Type(*digit);
}

void TEdit::SyncWidget() {
    if (eventDepth_ > 0) {
        widgetStale_ = true;  // caught up when the event is done
        return;
    }
    if (deferral && deferral->Defers()) {
        if (!widgetStale_) deferral->Behind(this);
        widgetStale_ = true;
        return;
    }
    widgetStale_ = false;
    if (QLineEdit::text() != text_) QLineEdit::setText(text_);
}

bool TEdit::event(QEvent* e) {
    // Input that reaches a cell has been routed: pointer input by position, keys by the focus
    // (the shortcut check that comes before a key reaches the focused cell first, so a key
    // still goes where the grid says the focus is).
    if (deferral) deferral->BeforeInput(e->type(), true);
    // The line edit's own undo, and its word and line keys, would change the text behind the
    // window's back: those keys are the window's.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            (key->modifiers() & Qt::ControlModifier && !key->matches(QKeySequence::Copy) &&
             !key->matches(QKeySequence::Paste))) {
            e->ignore();
            return false;
        }
    }
    ++eventDepth_;
    const bool handled = QLineEdit::event(e);
    --eventDepth_;
    if (eventDepth_ == 0 && widgetStale_) SyncWidget();
    return handled;
}

void TEdit::keyPressEvent(QKeyEvent* e) {
    WORD key = VirtualKeyOf(e->key(), e->modifiers());
    if (key != 0 && OnKeyDown) {
        TShiftState shift = 0;
        if (e->modifiers() & Qt::ShiftModifier) shift |= unsigned(TShiftFlag::ssShift);
        if (e->modifiers() & Qt::AltModifier) shift |= unsigned(TShiftFlag::ssAlt);
        if (e->modifiers() & Qt::ControlModifier) shift |= unsigned(TShiftFlag::ssCtrl);
        OnKeyDown(this, key, shift);
        if (key == 0) {
            e->accept();
            return;
        }
    }
    if (MayEdit(e, *this) && !AllowEdit()) {
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
        e->ignore();  // the window's, even when it has nothing to undo
        return;
    }
    if (e->matches(QKeySequence::Paste)) {
        if (OnPaste)
            OnPaste(this);
        else if (!isReadOnly())
            Paste();
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Copy) && OnCopy) {
        OnCopy(this);
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TEdit::inputMethodEvent(QInputMethodEvent* e) {
    preedit_ = !e->preeditString().isEmpty();
    if (!numbersOnly_ || e->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    // A commit is read whole, as a paste is: MaxLength would otherwise keep its first
    // character, and "4a" or "123" would go in as 4 or 1.
    std::optional<QString> digit = OneDigit(e->commitString());
    if (digit && !AllowEdit()) digit.reset();
    QInputMethodEvent read(e->preeditString(), e->attributes());
    if (digit) read.setCommitString(*digit, e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&read);
    e->setAccepted(read.isAccepted());
}

bool TEdit::AllowEdit() {
    if (!OnEditing) return true;
    if (!OnEditing(this)) return false;
    // The handler may have changed the text: the edit meets the text as it now stands.
    if (widgetStale_) {
        widgetStale_ = false;
        if (QLineEdit::text() != text_) QLineEdit::setText(text_);
    }
    return true;
}

void TEdit::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void TEdit::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TEdit::contextMenuEvent(QContextMenuEvent* e) {
    if (OnContextMenu) OnContextMenu(this, e->globalPos());
    e->accept();
}

void TEdit::SetCaretWhenEmpty(bool shown) {
    if (caretWhenEmpty_ == shown) return;
    caretWhenEmpty_ = shown;
    if (hasFocus()) update();
}

void TEdit::paintEvent(QPaintEvent* e) {
    QLineEdit::paintEvent(e);
    const bool hideCaret =
        !caretWhenEmpty_ && hasFocus() && !preedit_ && QLineEdit::displayText().isEmpty();
    const bool bevel = bevelKind_ == bkFlat && bevelPainted_;
    if (!bevel && !hideCaret) return;
    QPainter painter(this);
    // Qt's line edit has no way to leave its caret out: an empty control shows nothing else
    // there, so the background it was drawn on covers it again.
    if (hideCaret) painter.fillRect(cursorRect(), palette().brush(QPalette::Base));
    if (!bevel) return;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

WORD VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int digit = qtKey - Qt::Key_0;
        return WORD((modifiers & Qt::KeypadModifier) ? 0x60 + digit : 0x30 + digit);
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return WORD(0x41 + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return WORD(0x70 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
        case Qt::Key_Backspace:
            return 0x08;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 0x09;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 0x0D;
        case Qt::Key_Shift:
            return 0x10;
        case Qt::Key_Control:
            return 0x11;
        case Qt::Key_Alt:
            return 0x12;
        case Qt::Key_Pause:
            return 0x13;
        case Qt::Key_CapsLock:
            return 0x14;
        case Qt::Key_Escape:
            return 0x1B;
        case Qt::Key_Space:
            return 0x20;
        case Qt::Key_PageUp:
            return 0x21;
        case Qt::Key_PageDown:
            return 0x22;
        case Qt::Key_End:
            return 0x23;
        case Qt::Key_Home:
            return 0x24;
        case Qt::Key_Left:
            return 0x25;
        case Qt::Key_Up:
            return 0x26;
        case Qt::Key_Right:
            return 0x27;
        case Qt::Key_Down:
            return 0x28;
        case Qt::Key_Insert:
            return 0x2D;
        case Qt::Key_Delete:
            return 0x2E;
        default:
            return 0;
    }
}
