#pragma once

#include <QImage>
#include <QString>

#include <memory>

class QFileDevice;

namespace ecrtape {

// The tallest PNG that libpng (and so most programs) reads by default.
constexpr int MaxPngRows = 1000000;

// Writes an 8-bit grey PNG to a file row by row, so that an image of any
// height is written holding one block of rows at a time.
class PngRowWriter {
public:
    explicit PngRowWriter(QFileDevice& out);
    ~PngRowWriter();
    PngRowWriter(const PngRowWriter&) = delete;
    PngRowWriter& operator=(const PngRowWriter&) = delete;

    bool begin(int width, int height);
    // The block's rows (8-bit grey, the image's width), top to bottom.
    bool write(const QImage& block);
    // The end of the image; the file is complete once this returns true.
    bool finish();
    // Why a call returned false, in the user's words.
    const QString& error() const { return failure; }

    struct Png;

private:
    std::unique_ptr<Png> png;
    QString failure;
};

} // namespace ecrtape
