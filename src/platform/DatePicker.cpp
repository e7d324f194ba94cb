#include "platform/DatePicker.h"

#include "core/LocaleFormat.h"
#include "platform/DateEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace ecr {

DatePicker::DatePicker(QWidget* parent)
    : QWidget(parent)
    , check(new QCheckBox(this))
    , edit(new DateEdit(QDate::currentDate(), this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(check);
    layout->addWidget(edit, 1);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(shortDateFormat());
    // The picker is entered at its check box, the first of its two stops;
    // with the date edit as the proxy Tab would pass the check box by.
    setFocusProxy(check);
    connect(check, &QCheckBox::toggled, this, [this] {
        updateDateEnabled();
        Q_EMIT changed();
    });
    connect(edit, &QDateEdit::dateChanged, this, &DatePicker::changed);
    updateDateEnabled();
}

bool DatePicker::isChecked() const {
    return check->isChecked();
}

void DatePicker::setChecked(bool checked) {
    const QSignalBlocker blocker(check);
    check->setChecked(checked);
    updateDateEnabled();
}

QDate DatePicker::date() const {
    return edit->date();
}

void DatePicker::setDate(const QDate& date) {
    const QSignalBlocker blocker(edit);
    edit->setDate(date);
}

void DatePicker::updateDateEnabled() {
    edit->setEnabled(check->isChecked());
}

} // namespace ecr
