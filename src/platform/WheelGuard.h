#pragma once

#include <QObject>

class QWidget;

namespace ecr {

// Keeps the mouse wheel from changing an editor the user has not focused:
// scrolling over a list or a number on a settings page must not change a
// register setting.
class WheelGuard : public QObject {
    Q_OBJECT

public:
    // Guards editor for its lifetime (the guard is its child); the editor
    // takes the focus by click or Tab only, so the wheel does not focus it.
    static void protect(QWidget* editor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace ecr
