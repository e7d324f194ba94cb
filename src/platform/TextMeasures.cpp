/*
 * Answers questions about text sizes from one hash that lives as long as the process, and asks
 * QFontMetrics only when the hash has no answer. The public functions differ just in the kind of
 * measure and the arguments they pass to the shared lookup. No lock guards the hash, so the calls
 * belong on one thread.
 */
#include "platform/TextMeasures.h"

#include <QFontMetrics>
#include <QHash>
#include <QRect>
#include <QRegularExpression>

#include <algorithm>

namespace ecr {

namespace {

enum class Measure { Block, Ink, Advance, WidestWord };

struct MeasureKey {
    Measure measure;
    QString font;
    QString text;
    // Zero for the measures that ignore width and flags, so that one text makes one entry for each
    // of them.
    int width;
    int flags;
    friend bool operator==(const MeasureKey&, const MeasureKey&) = default;
};

// Takes in the same fields that == compares, as equal keys must hash alike.
size_t qHash(const MeasureKey& key, size_t seed = 0) {
    return qHashMulti(seed, int(key.measure), key.font, key.text, key.width, key.flags);
}

// Enough for every caption of every page in a few fonts; past it the
// measures start again rather than grow without end.
constexpr qsizetype MaxMeasures = 20000;

QSize measured(Measure measure, const QFont& font, const QString& text, int width, int flags) {
    static QHash<MeasureKey, QSize> known;
    MeasureKey key{measure, font.key(), text, width, flags};
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    const QFontMetrics metrics(font);
    // High enough that only the width limits the layout.
    constexpr int UnboundedHeight = 100000;
    QSize size;
    switch (measure) {
    case Measure::Block:
        size = metrics.boundingRect(QRect(0, 0, width, UnboundedHeight), flags, text).size();
        break;
    case Measure::Ink:
        size = {metrics.boundingRect(text).width(), 0};
        break;
    case Measure::Advance:
        size = {metrics.horizontalAdvance(text), 0};
        break;
    case Measure::WidestWord:
        // The width starts at -1, so even an empty text ends at 0; empty parts from leading blanks
        // measure 0 and never win over a word.
        for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+"))))
            size.setWidth(std::max(size.width(), metrics.horizontalAdvance(word)));
        break;
    }
    // Cleared before the insertion, so the new size stays and the count never passes the limit.
    if (known.size() >= MaxMeasures)
        known.clear();
    known.insert(std::move(key), size);
    return size;
}

} // namespace

QSize textBlockSize(const QFont& font, const QString& text, int width, int flags) {
    return measured(Measure::Block, font, text, width, flags);
}

int textInkWidth(const QFont& font, const QString& text) {
    return measured(Measure::Ink, font, text, 0, 0).width();
}

int textAdvance(const QFont& font, const QString& text) {
    return measured(Measure::Advance, font, text, 0, 0).width();
}

int widestWordAdvance(const QFont& font, const QString& text) {
    return measured(Measure::WidestWord, font, text, 0, 0).width();
}

} // namespace ecr
