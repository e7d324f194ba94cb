#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace ecr {

// The fixed size of the settings window's page area, measured once with every
// page made, is remembered: in the process, and in the user's cache folder
// for later processes, so that a window need not make every page only to
// measure them. What the size depends on makes the key: the model, the
// screen, the fonts, the style, and the build of the code that makes the
// pages (its file, size and time), so a new build or another font measures
// again.
class PageAreaMemory {
public:
    PageAreaMemory(const QWidget* window, int model);

    // An empty size when this key has not been measured.
    QSize recalled() const;
    void remember(QSize size) const;

private:
    QString key;
};

} // namespace ecr
