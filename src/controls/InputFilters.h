#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>

class QEvent;

namespace ecr {

// Input filters for plain line edits and a grid's in-place editor. A filter is
// a child of the edit it filters (so it dies with it), watches the edit's
// editing events, lets the edit process each of them as usual and then undoes
// the change when the text is no longer acceptable.
//
// While an editing event is processed the edit's signals are blocked; an
// accepted change that changed the text then emits textEdited and textChanged
// once each, and cursorPositionChanged and selectionChanged when the caret or
// the selection moved. A rejected change is undone without any signal. Keys
// that only move the caret or the focus (Tab, Enter, arrows, Home, End, page
// keys) are not editing events: they reach the edit with its signals live. A
// text set by the program with setText() is never checked.

// QLineEdit's own default and largest text limit: the length of an edit that
// neither its page nor the register limits, and to which a grid page resets
// its editor before attaching the filter of a column.
inline constexpr int DefaultEditMaxLength = 32767;

class EditFilter : public QObject {
    Q_OBJECT

public:
    explicit EditFilter(QLineEdit* edit);
    ~EditFilter() override;

    QLineEdit* edit() const { return static_cast<QLineEdit*>(filtered.data()); }

    // Destroys every filter that edit owns (grid editors switching columns).
    static void destroyFilters(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Handles an event of the edit; true when the event was delivered.
    virtual bool filterWndProc(QEvent* event) = 0;
    // Lets the edit process event as it would without the filter. A context
    // menu runs to its end here, so that its actions count as part of the event.
    void passToEdit(QEvent* event);

private:
    QPointer<QObject> filtered; // a QObject: the edit may be half destroyed
};

// The numbers a numeric filter accepts, given by name at the call:
// {.maxIntDigits = 4, .allowLeadingZeros = true}.
struct NumericFilterOptions {
    int maxIntDigits = 0;
    int maxFracDigits = 0;
    bool allowMinus = false;
    bool allowLeadingZeros = false;
    bool allowEmpty = false;
};

class NumericFilter : public EditFilter {
    Q_OBJECT

public:
    NumericFilter(QLineEdit* edit, const NumericFilterOptions& options);

    int maxIntDigits() const { return accepted.maxIntDigits; }
    int maxFracDigits() const { return accepted.maxFracDigits; }
    bool allowMinus() const { return accepted.allowMinus; }
    bool allowLeadingZeros() const { return accepted.allowLeadingZeros; }
    bool allowEmpty() const { return accepted.allowEmpty; }

    // Whether text is an acceptable number for this filter.
    bool checkText(const QString& text) const;

protected:
    bool filterWndProc(QEvent* event) override;
    virtual bool rangeCheck(const QString& text) const;

private:
    struct Snapshot {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };

    static bool isEditingEvent(const QEvent* event);
    Snapshot snapshot() const;
    void restore(const Snapshot& before, bool selectAll);
    void notifyChange(const QString& text);
    void notifyCaret(const Snapshot& before);
    void editedOutsideEvents(const QString& text);

    NumericFilterOptions accepted;
    QString lastAccepted;
    bool notifying = false;
};

class DecimalFilter : public NumericFilter {
    Q_OBJECT

public:
    DecimalFilter(QLineEdit* edit, const NumericFilterOptions& options, double minValue,
                  double maxValue);

    double minValue() const { return minimum; }
    double maxValue() const { return maximum; }

protected:
    bool rangeCheck(const QString& text) const override;

private:
    double minimum;
    double maximum;
};

} // namespace ecr
