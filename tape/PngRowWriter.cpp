/*
 * Writes an 8-bit grey PNG to an open file in blocks of rows, so the whole picture need not be in
 * memory. The calls go begin, write as often as needed, then finish; rowsLeft ties them together.
 * Every libpng call that writes sits in a small helper with its own setjmp, and onError jumps back
 * there, so that a failure becomes a false result with its reason in failure.
 */
#include "PngRowWriter.h"

#include "TapeReader.h"

#include <QFileDevice>

#include <cerrno>
#include <csetjmp>
#include <png.h>

namespace ecrtape {

// libpng reports its errors by a long jump back to the call that failed: the
// functions below that call it hold nothing that needs destroying.
struct PngRowWriter::Png {
    // Both stay null when libpng could not create them; begin and the destructor check for that.
    png_structp write = nullptr;
    png_infop info = nullptr;
    QFileDevice* out = nullptr;
    int writeErrno = 0; // why the file refused a write
    char message[256] = {};
    int width = 0;
    // Rows announced in the header but not yet written.
    int rowsLeft = 0;
};

namespace {

void writeData(png_structp write, png_bytep data, size_t size) {
    auto* png = static_cast<PngRowWriter::Png*>(png_get_io_ptr(write));
    // Cleared first, so that an old value is not taken for the reason; EIO stands in when the
    // failed write sets none.
    errno = 0;
    if (png->out->write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
        png->writeErrno = errno != 0 ? errno : EIO;
        png_error(write, "write");
    }
}

// Must be given although empty: with a null function libpng falls back to its stdio flush, which
// would take the io pointer for a FILE.
void flushData(png_structp) {}

void onError(png_structp write, png_const_charp message) {
    auto* png = static_cast<PngRowWriter::Png*>(png_get_error_ptr(write));
    qstrncpy(png->message, message, sizeof png->message);
    // libpng does not allow an error handler to return.
    png_longjmp(write, 1);
}

void onWarning(png_structp, png_const_charp) {}

bool startImage(PngRowWriter::Png* png, int width, int height) {
    if (setjmp(png_jmpbuf(png->write)))
        return false;
    png_set_write_fn(png->write, png, writeData, flushData);
    png_set_IHDR(png->write, png->info, png_uint_32(width), png_uint_32(height), 8,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // A tape is mostly white: the fastest compression is nearly as small.
    png_set_compression_level(png->write, 1);
    // Level and filter must be set before the first row is compressed.
    png_set_filter(png->write, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png->write, png->info);
    return true;
}

bool writeRow(PngRowWriter::Png* png, const uchar* row) {
    // Set anew in each helper, because a jump target dies when the function that set it returns.
    if (setjmp(png_jmpbuf(png->write)))
        return false;
    png_write_row(png->write, row);
    return true;
}

bool endImage(PngRowWriter::Png* png) {
    if (setjmp(png_jmpbuf(png->write)))
        return false;
    png_write_end(png->write, nullptr);
    return true;
}

QString reasonOf(const PngRowWriter::Png& png) {
    // After a failed write the libpng message is only the word passed by writeData, so the file's
    // reason comes first.
    return png.writeErrno ? systemReason(png.writeErrno)
                          : QStringLiteral("ошибка PNG: %1").arg(QLatin1String(png.message));
}

} // namespace

PngRowWriter::PngRowWriter(QFileDevice& out)
    : png(std::make_unique<Png>()) {
    png->out = &out;
    png->write = png_create_write_struct(PNG_LIBPNG_VER_STRING, png.get(), onError, onWarning);
    if (png->write)
        png->info = png_create_info_struct(png->write);
}

PngRowWriter::~PngRowWriter() {
    if (png->write)
        png_destroy_write_struct(&png->write, png->info ? &png->info : nullptr);
}

bool PngRowWriter::begin(int width, int height) {
    // A missing info covers both failed creations, as it is made only when the write struct
    // exists.
    if (!png->info) {
        failure = systemReason(ENOMEM);
        return false;
    }
    if (width <= 0 || height <= 0 || height > MaxPngRows) {
        failure =
            QStringLiteral("изображение %1×%2 точек не записывается в PNG").arg(width).arg(height);
        return false;
    }
    png->width = width;
    png->rowsLeft = height;
    if (startImage(png.get(), width, height))
        return true;
    failure = reasonOf(*png);
    return false;
}

bool PngRowWriter::write(const QImage& block) {
    // libpng reads width bytes from each row, so format and width must match exactly. For 1000
    // rows, blocks of 400, 400 and 200 leave 600, 200 and 0; one more row is refused.
    if (block.format() != QImage::Format_Grayscale8 || block.width() != png->width ||
        block.height() > png->rowsLeft) {
        failure = QStringLiteral("строки не того размера для PNG");
        return false;
    }
    for (int y = 0; y < block.height(); ++y) {
        if (!writeRow(png.get(), block.constScanLine(y))) {
            failure = reasonOf(*png);
            return false;
        }
    }
    // Lowered only after the whole block: a block that failed midway leaves rows outstanding, and
    // finish refuses.
    png->rowsLeft -= block.height();
    return true;
}

bool PngRowWriter::finish() {
    // The height is already in the written header and cannot be shortened to fit.
    if (png->rowsLeft != 0) {
        failure = QStringLiteral("в PNG записаны не все строки");
        return false;
    }
    if (endImage(png.get()))
        return true;
    failure = reasonOf(*png);
    return false;
}

} // namespace ecrtape
