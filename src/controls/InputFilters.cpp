#include "controls/InputFilters.h"

#include "controls/NumberText.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace ecr {

namespace {

// Blocks the edit's signals for a scope that may outlive the edit (a context
// menu runs an event loop).
class QuietScope {
public:
    explicit QuietScope(QLineEdit* edit)
        : edit(edit)
        , wasBlocked(edit->blockSignals(true)) {}
    ~QuietScope() {
        if (edit)
            edit->blockSignals(wasBlocked);
    }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    QPointer<QLineEdit> edit;
    bool wasBlocked;
};

} // namespace

// --- EditFilter ----------------------------------------------------------

EditFilter::EditFilter(QLineEdit* edit)
    : QObject(edit)
    , filtered(edit) {
    edit->installEventFilter(this);
}

EditFilter::~EditFilter() {
    if (filtered)
        filtered->removeEventFilter(this);
}

void EditFilter::destroyFilters(QLineEdit* edit) {
    if (edit)
        qDeleteAll(edit->findChildren<EditFilter*>(Qt::FindDirectChildrenOnly));
}

bool EditFilter::eventFilter(QObject* watched, QEvent* event) {
    // qobject_cast fails while the edit is being destroyed (it is a QWidget then).
    return watched == filtered && qobject_cast<QLineEdit*>(watched) && filterWndProc(event);
}

void EditFilter::passToEdit(QEvent* event) {
    if (event->type() != QEvent::ContextMenu) {
        filtered->event(event);
        return;
    }
    QPointer<QMenu> menu = edit()->createStandardContextMenu();
    menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
    delete menu;
    event->accept();
}

// --- NumericFilter -------------------------------------------------------

NumericFilter::NumericFilter(QLineEdit* edit, const NumericFilterOptions& options)
    : EditFilter(edit)
    , accepted(options)
    , lastAccepted(edit->text()) {
    connect(edit, &QLineEdit::textChanged, this,
            [this](const QString& text) { lastAccepted = text; });
    connect(edit, &QLineEdit::textEdited, this, &NumericFilter::editedOutsideEvents);
}

namespace {

// Keys that move the caret or the focus but never change the text. They reach
// the edit unfiltered, so that its signals (returnPressed, editingFinished on
// leaving by Tab, the caret and selection signals) get through.
bool isNavigationKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

bool NumericFilter::isEditingEvent(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return !isNavigationKey(static_cast<const QKeyEvent*>(event)->key());
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        return true;
    case QEvent::MouseButtonRelease: // middle-button paste of the selection
        return static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default:
        return false;
    }
}

bool NumericFilter::filterWndProc(QEvent* event) {
    if (!isEditingEvent(event)) {
        // Outside the editing events the text is acceptable or set by the
        // program (perhaps quietly, without textChanged).
        lastAccepted = edit()->text();
        return false;
    }
    const QPointer<QLineEdit> guard = edit();
    const Snapshot before = snapshot();
    QString text;
    bool accepted = false;
    {
        const QuietScope quiet(edit());
        passToEdit(event);
        if (!guard)
            return true;
        text = edit()->text();
        accepted = checkText(text);
        if (!accepted)
            restore(before, text.isEmpty());
    }
    if (accepted && text != before.text)
        notifyChange(text);
    if (accepted && guard)
        notifyCaret(before);
    return true;
}

NumericFilter::Snapshot NumericFilter::snapshot() const {
    const QLineEdit* e = edit();
    return {e->text(), e->cursorPosition(), e->selectionStart(),
            static_cast<int>(e->selectedText().size())};
}

void NumericFilter::restore(const Snapshot& before, bool selectAll) {
    QLineEdit* e = edit();
    e->setText(before.text);
    if (selectAll)
        e->selectAll();
    else if (before.selectionLength == 0)
        e->setCursorPosition(before.cursor);
    else if (before.cursor == before.selectionStart) // caret at the selection's left end
        e->setSelection(before.selectionStart + before.selectionLength, -before.selectionLength);
    else
        e->setSelection(before.selectionStart, before.selectionLength);
}

void NumericFilter::notifyChange(const QString& text) {
    lastAccepted = text;
    const QPointer<QLineEdit> guard = edit();
    notifying = true;
    Q_EMIT guard->textEdited(text);
    if (guard)
        Q_EMIT guard->textChanged(text);
    notifying = false;
}

// The caret and selection signals of an accepted event, blocked with the others.
void NumericFilter::notifyCaret(const Snapshot& before) {
    const Snapshot now = snapshot();
    const QPointer<QLineEdit> guard = edit();
    if (now.cursor != before.cursor)
        Q_EMIT guard->cursorPositionChanged(before.cursor, now.cursor);
    if (guard && (now.selectionStart != before.selectionStart ||
                  now.selectionLength != before.selectionLength))
        Q_EMIT guard->selectionChanged();
}

// A user edit that reached the edit by a path the filter does not see (its
// clear button, a program's insert()): an unacceptable result is replaced by
// the last accepted text once the edit has finished announcing the change.
void NumericFilter::editedOutsideEvents(const QString& text) {
    if (notifying || checkText(text))
        return;
    const QString good = lastAccepted;
    QMetaObject::invokeMethod(
        this,
        [this, text, good] {
            if (edit() && edit()->text() == text) {
                edit()->setText(good);
            }
        },
        Qt::QueuedConnection);
}

bool NumericFilter::checkText(const QString& text) const {
    if (text.isEmpty())
        return accepted.allowEmpty && rangeCheck(text);
    const NumberTextShape shape =
        scanNumberText(text, accepted.allowMinus, SeparatorPlace::NotFirst);
    if (!shape.wellFormed || (shape.leadingZero && !accepted.allowLeadingZeros))
        return false;
    if (shape.intLen > accepted.maxIntDigits || shape.fracLen > accepted.maxFracDigits ||
        (shape.dotPos != 0 && accepted.maxFracDigits == 0))
        return false;
    return rangeCheck(text);
}

bool NumericFilter::rangeCheck(const QString&) const {
    return true;
}

// --- DecimalFilter --------------------------------------------------------

DecimalFilter::DecimalFilter(QLineEdit* edit, const NumericFilterOptions& options, double minValue,
                             double maxValue)
    : NumericFilter(edit, options)
    , minimum(minValue)
    , maximum(maxValue) {}

bool DecimalFilter::rangeCheck(const QString& text) const {
    if (allowEmpty() && text.isEmpty())
        return true;
    double value = 0;
    return parseDecimalText(text, &value) && minimum <= value && value <= maximum;
}

} // namespace ecr
