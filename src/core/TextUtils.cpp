/*
 * Replaces characters by their code, turns control characters into two-character sequences and
 * back, and lays out lines of fixed width. The tab functions go through ReplaceChars, which copies
 * the text and leaves the work to replaceCharsInPlace.
 */
#include "core/TextUtils.h"

namespace ecr {

namespace {

constexpr char16_t Marker = 127;

} // namespace

CharSet makeCharSet(std::initializer_list<unsigned char> codes) {
    CharSet set;
    for (const unsigned char code : codes)
        set.set(code);
    return set;
}

void replaceCharsInPlace(QString& text, const CharSet& chars, QChar ch) {
    // Leaving early spares the loop, whose writable access would detach a shared text.
    if (chars.none())
        return;
    for (QChar& c : text) {
        const int code = ansiCode(c);
        if (code >= 0 && chars.test(code))
            c = ch;
    }
}

QString ReplaceChars(const QString& text, const CharSet& chars, QChar ch) {
    QString result = text;
    replaceCharsInPlace(result, chars, ch);
    return result;
}

QString tabsToTabSigns(const QString& text) {
    return ReplaceChars(text, makeCharSet({TabCode}), ansiChar(TabSignCode));
}

QString tabSignsToTabs(const QString& text) {
    return ReplaceChars(text, makeCharSet({TabSignCode}), ansiChar(TabCode));
}

QString escapeControlChars(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 32) {
            result += c;
        } else {
            result += QChar(Marker);
            // A tab (9) becomes the marker and ")" (41).
            result += QChar(c.unicode() + 32);
        }
    }
    return result;
}

QString unescapeControlChars(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() != Marker) {
            result += c;
            continue;
        }
        if (++i == text.size())
            break; // a trailing marker escapes nothing
        // Code 41 gives back 9. Below 32 the cast wraps: 10 - 32 = -22 becomes 234.
        const int code = ansiCode(text.at(i));
        // A character outside the code page cannot come from escaping: keep it.
        result += code < 0 ? text.at(i) : ansiChar(static_cast<unsigned char>(code - 32));
    }
    return result;
}

QString ComposeLine(const QString& left, const QString& right, QChar fill, int width) {
    if (width <= 0)
        return {};
    qsizetype l = left.size();
    qsizetype r = right.size();
    // The 1 reserves a fill character. For width 10, lengths 8 and 4 cut the left text to 10 - 4 -
    // 1 = 5; lengths 12 and 15 are cut to 4 and 5.
    if (l + r + 1 > width) {
        if (r < width) {
            l = width - r - 1;
        } else if (l < width) {
            r = width - l - 1;
        } else {
            l = (width - 1) / 2;
            r = width - l - 1;
        }
    }
    return left.left(l) + QString(width - l - r, fill) + right.left(r);
}

} // namespace ecr
