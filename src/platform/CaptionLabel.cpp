#include "platform/CaptionLabel.h"

#include <QHash>
#include <QMargins>
#include <QMovie>
#include <QPicture>
#include <QTextDocument>

namespace ecr {

// Found by argument-dependent lookup, so in the key's own namespace.
static size_t qHash(const CaptionLabel::HintKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.text, key.alignment, key.margin, key.indent,
                      key.frameWidth, key.contents.left(), key.contents.top(), key.contents.right(),
                      key.contents.bottom(), key.wordWrap, key.mnemonic);
}

namespace {

struct Hints {
    QSize size;
    QSize minimum;
};

// Enough for every caption of every page in a few fonts; past it the hints
// start again rather than grow without end.
constexpr qsizetype MaxHints = 20000;

QHash<CaptionLabel::HintKey, Hints>& knownHints() {
    static QHash<CaptionLabel::HintKey, Hints> known;
    return known;
}

} // namespace

std::optional<CaptionLabel::HintKey> CaptionLabel::hintKey() const {
    ensurePolished(); // a style sheet may set the font and margins
    const bool richText = textFormat() == Qt::RichText ||
                          (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    constexpr auto Selectable =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    if (!pixmap().isNull() || movie() || !picture().isNull() || richText ||
        (textInteractionFlags() & Selectable))
        return std::nullopt;
    if (fontKey.isEmpty() || font() != keyedFont) {
        keyedFont = font();
        fontKey = keyedFont.key();
    }
    // A mnemonic is hidden from the measured text only with a buddy.
    return HintKey{fontKey,           text(),     int(alignment()),
                   margin(),          indent(),   frameWidth(),
                   contentsMargins(), wordWrap(), buddy() != nullptr};
}

QSize CaptionLabel::sizeHint() const {
    const std::optional<HintKey> key = hintKey();
    if (!key)
        return QLabel::sizeHint();
    QHash<HintKey, Hints>& known = knownHints();
    if (const auto found = known.constFind(*key); found != known.constEnd())
        return found->size;
    if (known.size() >= MaxHints)
        known.clear();
    const Hints hints{QLabel::sizeHint(), QLabel::minimumSizeHint()};
    known.insert(*key, hints);
    return hints.size;
}

QSize CaptionLabel::minimumSizeHint() const {
    const std::optional<HintKey> key = hintKey();
    if (!key)
        return QLabel::minimumSizeHint();
    sizeHint(); // measures both when this key is new
    return knownHints().value(*key).minimum;
}

} // namespace ecr
