#pragma once

#include <QLabel>

namespace ecr {

// A label whose size hints, for plain text, are kept for the process by all
// that makes them (text, font, alignment, wrapping, margins, mnemonic): every
// window of the wizard makes its captions anew, and each would lay its text
// out again only to size itself. Anything else is sized by QLabel itself.
class CaptionLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    // Empty for a label QLabel must size itself: a picture, a movie, rich
    // or selectable text.
    QString hintKey() const;
};

} // namespace ecr
