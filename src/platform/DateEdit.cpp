#include "platform/DateEdit.h"

#include <QKeyEvent>

#include <algorithm>

namespace ecr {

DateEdit::DateEdit(const QDate& date, QWidget* parent)
    : QDateEdit(date, parent) {}

bool DateEdit::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const QString text = event->text();
    if (plain && text.size() == 1 && !isReadOnly()) {
        const QChar key = text.front();
        if (key.isDigit() ? typeDigit(key)
                          : (key.isPunct() || key == QLatin1Char(' ')) && typeSeparator()) {
            event->accept();
            return;
        }
    }
    forgetTyping();
    QDateEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent* event) {
    forgetTyping();
    QDateEdit::focusOutEvent(event);
}

int DateEdit::sectionDigits(Section section) const {
    if (section == YearSection)
        return displayFormat().count(QLatin1Char('y')) >= 4 ? 4 : 2;
    return 2;
}

// Full when it has all its digits, or when no further digit could follow
// (a day that starts with 4, a month that starts with 2).
bool DateEdit::sectionFull(Section section) const {
    if (typed.size() >= sectionDigits(section))
        return true;
    const int largest = section == DaySection ? 31 : section == MonthSection ? 12 : 9999;
    return typed.toInt() * 10 > largest;
}

bool DateEdit::typeDigit(QChar digit) {
    const Section section = currentSection();
    if (section != DaySection && section != MonthSection && section != YearSection)
        return false;
    if (section != typedSection) {
        typed.clear();
        typedSection = section;
    }
    typed += digit;
    const bool full = sectionFull(section);
    // A year shows once it is whole; a day or a month as it is typed.
    if (full || section != YearSection)
        applyTyped(section, typed.toInt());
    if (full)
        moveToNextSection();
    return true;
}

// A separator ends a section typed short ("1.5.2027"); right after a full
// section, which has moved on by itself, it is passed over.
bool DateEdit::typeSeparator() {
    if (typed.isEmpty())
        return true;
    applyTyped(typedSection, typed.toInt());
    moveToNextSection();
    return true;
}

void DateEdit::applyTyped(Section section, int value) {
    const QDate shown = date();
    int year = shown.year();
    int month = shown.month();
    if (section == DaySection)
        wantedDay = std::clamp(value, 1, 31);
    else if (section == MonthSection)
        month = std::clamp(value, 1, 12);
    else if (sectionDigits(section) == 2)
        year = year - year % 100 + value;
    else
        year = value;
    if (year < minimumDate().year() || year > maximumDate().year())
        return; // a year outside the range is not taken
    const int day = wantedDay > 0 ? wantedDay : shown.day();
    const int index = currentSectionIndex();
    setDate(QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth())));
    setCurrentSectionIndex(index);
}

void DateEdit::moveToNextSection() {
    typed.clear();
    typedSection = NoSection;
    const int next = currentSectionIndex() + 1;
    if (next < sectionCount()) {
        setCurrentSectionIndex(next);
        setSelectedSection(sectionAt(next));
    }
}

void DateEdit::forgetTyping() {
    typed.clear();
    typedSection = NoSection;
    wantedDay = 0;
}

} // namespace ecr
