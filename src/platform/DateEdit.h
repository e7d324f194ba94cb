#pragma once

#include <QDateEdit>
#include <QString>

namespace ecr {

// The date edit of a date picker. It is one Tab stop, as a native date
// picker is: Tab and Shift+Tab leave it; the arrow keys, typing and the
// mouse choose among the day, the month and the year.
//
// Digits fill the section that has the cursor and move on to the next
// section once it is full, so that a whole date typed from the day on
// (29032027, or 29.03.2027) lands in the day, the month and the year. A day
// that the month does not have is shown as the month's last day until the
// month or the year that has it is typed.
class DateEdit : public QDateEdit {
    Q_OBJECT

public:
    explicit DateEdit(const QDate& date, QWidget* parent = nullptr);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool typeDigit(QChar digit);
    bool typeSeparator();
    void applyTyped(Section section, int value);
    int sectionDigits(Section section) const;
    bool sectionFull(Section section) const;
    void moveToNextSection();
    void forgetTyping();

    QString typed; // the digits typed into the current section
    Section typedSection = NoSection;
    int wantedDay = 0; // the day typed, kept while the month has fewer
};

} // namespace ecr
