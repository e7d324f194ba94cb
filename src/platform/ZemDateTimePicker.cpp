#include "platform/ZemDateTimePicker.h"

#include "core/LocaleFormat.h"
#include "platform/ZemDateEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

ZemDateTimePicker::ZemDateTimePicker(QWidget* parent)
    : QWidget(parent)
    , check(new QCheckBox(this))
    , edit(new ZemDateEdit(QDate::currentDate(), this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(check);
    layout->addWidget(edit, 1);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(ShortDateFormat());
    // The picker is entered at its check box, the first of its two stops;
    // with the date edit as the proxy Tab would pass the check box by.
    setFocusProxy(check);
    connect(check, &QCheckBox::toggled, this, [this] {
        updateDateEnabled();
        Q_EMIT changed();
    });
    connect(edit, &QDateEdit::dateChanged, this, &ZemDateTimePicker::changed);
    updateDateEnabled();
}

bool ZemDateTimePicker::isChecked() const {
    return check->isChecked();
}

void ZemDateTimePicker::setChecked(bool checked) {
    const QSignalBlocker blocker(check);
    check->setChecked(checked);
    updateDateEnabled();
}

QDate ZemDateTimePicker::date() const {
    return edit->date();
}

void ZemDateTimePicker::setDate(const QDate& date) {
    const QSignalBlocker blocker(edit);
    edit->setDate(date);
}

void ZemDateTimePicker::updateDateEnabled() {
    edit->setEnabled(check->isChecked());
}
