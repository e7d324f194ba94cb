#pragma once

#include <QFont>
#include <QLabel>

#include <optional>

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

    struct HintKey {
        QString font;
        QString text;
        int alignment;
        int margin;
        int indent;
        int frameWidth;
        QMargins contents;
        bool wordWrap;
        bool mnemonic;
        friend bool operator==(const HintKey&, const HintKey&) = default;
    };

private:
    // None for a label QLabel must size itself: a picture, a movie, rich
    // or selectable text.
    std::optional<HintKey> hintKey() const;

    // The font's key for the font it was taken from: making it costs more
    // than comparing fonts.
    mutable QFont keyedFont;
    mutable QString fontKey;
};

} // namespace ecr
