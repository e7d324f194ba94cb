#pragma once

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

namespace ecr {

// A date picker with a check box: ticked means a date is set, cleared means
// that no date is set. changed() fires for the user's changes only; the
// setters are quiet. Two Tab stops: the check box, then the date.
class DatePicker : public QWidget {
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);

    bool isChecked() const;
    void setChecked(bool checked);
    QDate date() const;
    void setDate(const QDate& date);

    QCheckBox* checkBox() const { return check; }
    QDateEdit* dateEdit() const { return edit; }

Q_SIGNALS:
    void changed();

private:
    void updateDateEnabled();

    QCheckBox* check;
    QDateEdit* edit;
};

} // namespace ecr
