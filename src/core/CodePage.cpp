#include "core/CodePage.h"

#include <QTextCodec>

#include <array>

namespace ecr {

namespace {

QTextCodec* ansiCodec() {
    static QTextCodec* const codec = QTextCodec::codecForName("Windows-1251");
    return codec;
}

// Both directions of the code page, taken from the codec once. Every UTF-16
// unit has its own entry, so that writing a file looks each character up
// with one index instead of a hash.
struct CodePage {
    std::array<QChar, 256> chars;
    // The code of each UTF-16 unit; 0 for a unit the code page lacks (only
    // U+0000 itself has code 0).
    std::array<unsigned char, 0x10000> codes{};

    CodePage() {
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            const QString decoded = ansiCodec()->toUnicode(&byte, 1);
            const QChar ch =
                decoded.size() == 1 ? decoded.at(0) : QChar(QChar::ReplacementCharacter);
            chars[code] = ch;
            if (ch != QChar::ReplacementCharacter)
                codes[ch.unicode()] = static_cast<unsigned char>(code);
        }
    }
};

const CodePage& codePage() {
    static const CodePage page;
    return page;
}

} // namespace

QChar ansiChar(unsigned char code) {
    return codePage().chars[code];
}

int ansiCode(QChar ch) {
    if (ch.unicode() < 128)
        return ch.unicode();
    const unsigned char code = codePage().codes[ch.unicode()];
    return code == 0 ? -1 : code;
}

QByteArray WideToAnsi(const QString& text) {
    const auto& codes = codePage().codes;
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    const char16_t* const begin = reinterpret_cast<const char16_t*>(text.utf16());
    const char16_t* const end = begin + text.size();
    for (const char16_t* in = begin; in != end; ++in) {
        const char16_t unit = *in;
        const unsigned char code = unit < 128 ? static_cast<unsigned char>(unit) : codes[unit];
        *out++ = code == 0 && unit != 0 ? '?' : static_cast<char>(code);
        // A character written as a surrogate pair is one character.
        if (QChar::isHighSurrogate(unit) && in + 1 != end && QChar::isLowSurrogate(in[1]))
            ++in;
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}

qsizetype AppendAnsi(QByteArray& bytes, QStringView text) {
    const auto& codes = codePage().codes;
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    char* const out = bytes.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const unsigned char code = unit < 128 ? static_cast<unsigned char>(unit) : codes[unit];
        if (code == 0 && unit != 0) {
            bytes.truncate(start + i);
            return i;
        }
        out[i] = static_cast<char>(code);
    }
    return -1;
}

QString ansiToWide(const QByteArray& bytes) {
    return ansiCodec()->toUnicode(bytes);
}

} // namespace ecr
