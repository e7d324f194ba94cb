#include "platform/CaptionLabel.h"

#include <QHash>
#include <QMargins>
#include <QMovie>
#include <QPicture>
#include <QStyle>
#include <QTextDocument>

#include <utility>

namespace ecr {

namespace {

struct Hints {
    QSize size;
    QSize minimum;
};

// Enough for every caption of every page in a few fonts; past it the hints
// start again rather than grow without end.
constexpr qsizetype MaxHints = 20000;

QHash<QString, Hints>& knownHints() {
    static QHash<QString, Hints> known;
    return known;
}

} // namespace

QString CaptionLabel::hintKey() const {
    ensurePolished(); // a style sheet may set the font and margins
    const bool richText = textFormat() == Qt::RichText ||
                          (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    constexpr auto Selectable =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    if (!pixmap().isNull() || movie() || !picture().isNull() || richText ||
        (textInteractionFlags() & Selectable))
        return {};
    const QMargins margins = contentsMargins();
    // A mnemonic is hidden from the measured text only with a buddy.
    return QStringList{font().key(),
                       QString::number(alignment()),
                       QString::number(wordWrap()),
                       QString::number(margin()),
                       QString::number(indent()),
                       QString::number(frameWidth()),
                       QStringLiteral("%1 %2 %3 %4")
                           .arg(margins.left())
                           .arg(margins.top())
                           .arg(margins.right())
                           .arg(margins.bottom()),
                       QString::number(buddy() != nullptr),
                       text()}
        .join(QChar(0x1f));
}

QSize CaptionLabel::sizeHint() const {
    const QString key = hintKey();
    if (key.isEmpty())
        return QLabel::sizeHint();
    QHash<QString, Hints>& known = knownHints();
    if (const auto found = known.constFind(key); found != known.constEnd())
        return found->size;
    if (known.size() >= MaxHints)
        known.clear();
    const Hints hints{QLabel::sizeHint(), QLabel::minimumSizeHint()};
    known.insert(key, hints);
    return hints.size;
}

QSize CaptionLabel::minimumSizeHint() const {
    const QString key = hintKey();
    if (key.isEmpty())
        return QLabel::minimumSizeHint();
    sizeHint(); // measures both when this key is new
    return knownHints().value(key).minimum;
}

} // namespace ecr
