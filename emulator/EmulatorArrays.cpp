// The picture and barcode array members and the record exchange of pictures.

#include "EmulatorState.h"
#include "FileAccess.h"
#include "ResultCodes.h"

#include <algorithm>
#include <cmath>

namespace ecremu {

namespace {

constexpr int pictureReport = 21;
constexpr int pictureRecords = 3;

// The PictureState value: 0 for a complete picture, 1 for an incomplete one.
int stateOf(const Picture& picture) {
    return picture.complete ? 0 : 1;
}

} // namespace

// The picture PictureNumber names; nullptr, with the refused parameter
// described, when the array has no such picture.
const Picture* EmulatorState::selectedPicture() {
    // The code returned by refuse is dropped because this method answers with a pointer; callers
    // return PictureNotFound themselves, and the description is already set.
    const Picture* picture = pictures.at(property(Member::PictureNumber));
    if (!picture)
        refuse(Code::PictureNotFound,
               QStringLiteral("PictureNumber: допустимо от 1 до %1").arg(pictures.count()));
    return picture;
}

int EmulatorState::clearPictureArray() {
    // An open import is given up before the copy is taken, so that falling back to the copy does
    // not bring the import back.
    pictures.abandonAdding();
    const PictureArray before = pictures;
    return pictures.clear() ? storeArray(pictures, before) : Code::Ok;
}

int EmulatorState::deleteLastPicture() {
    // The picture being filled by an open record exchange stays.
    if (pictures.adding())
        return Code::StreamNotOpen;
    const PictureArray before = pictures;
    return pictures.deleteLast() ? storeArray(pictures, before) : Code::ArrayEmpty;
}

int EmulatorState::addPictureFromFile() {
    // An empty name is treated as a missing file without touching the file system.
    const QString path = text(Member::FileName);
    QByteArray bmp;
    QString error;
    // Read here, not by the image loader: a FIFO or a device must not hold
    // the register up, nor a huge file fill the memory.
    switch (path.isEmpty() ? FileRead::Missing
                           : readRegularFile(path, PictureArray::maxFileBytes, bmp, error)) {
    case FileRead::Read:
        break;
    case FileRead::Missing:
        return refuse(Code::PictureFileError,
                      QStringLiteral("FileName: нет файла BMP \"%1\"").arg(path));
    case FileRead::NotRegular:
        return refuse(Code::PictureFileError,
                      QStringLiteral("FileName: \"%1\" не обычный файл").arg(path));
    case FileRead::TooLarge:
        return refuse(Code::PictureFileError, QStringLiteral("FileName: файл \"%1\" больше %2 МБ")
                                                  .arg(path)
                                                  .arg(PictureArray::maxFileBytes / (1024 * 1024)));
    case FileRead::Failed:
        return refuse(Code::PictureFileError,
                      QStringLiteral("FileName: файл \"%1\" не читается").arg(path));
    }
    // The copy is what storeArray needs to undo the addition when the state cannot be stored.
    const PictureArray before = pictures;
    int number = 0;
    const int code = pictures.addFromBmp(bmp, properties[index(Member::Scale)].toDouble(),
                                         properties[index(Member::AutoSize)].toBool(),
                                         int(profile.pixelLineLength), number);
    switch (code) {
    case Code::Ok:
        break;
    case Code::PictureFileError:
        return refuse(code, QStringLiteral("FileName: файл BMP \"%1\" поврежден").arg(path));
    case Code::BadParameter:
        return refuse(code, QStringLiteral("Scale: масштаб должен быть больше 0"));
    case Code::PictureTooWide:
        return refuse(
            code,
            QStringLiteral("Scale: ширина картинки больше %1 точек").arg(profile.pixelLineLength));
    default:
        return code;
    }
    if (const int stored = storeArray(pictures, before))
        return stored;
    // number is valid here because addFromBmp answered Ok. The outputs are set only after storing,
    // so a failed call leaves them as they were.
    const Picture& picture = *pictures.at(number);
    setSlot(Member::PictureNumber, number);
    setSlot(Member::PictureState, stateOf(picture));
    setSlot(Member::Width, picture.width);
    setSlot(Member::Height, picture.height);
    return Code::Ok;
}

int EmulatorState::getStatusPictureArray() {
    // Count carries the free bytes, not the number of pictures; that goes to PictureNumber, which
    // is therefore also the number of the last picture.
    setSlot(Member::Count, pictures.freeBytes());
    setSlot(Member::PictureNumber, pictures.count());
    // 2: there is no picture whose state could be told.
    setSlot(Member::PictureState, pictures.count() ? stateOf(pictures.all().last()) : 2);
    return Code::Ok;
}

// On a missing picture the method returns before setting Width, Height or PictureState.
int EmulatorState::getStatusPicture() {
    const Picture* picture = selectedPicture();
    if (!picture)
        return Code::PictureNotFound;
    setSlot(Member::Width, picture->width);
    setSlot(Member::Height, picture->height);
    setSlot(Member::PictureState, stateOf(*picture));
    return Code::Ok;
}

int EmulatorState::printPicture() {
    const int number = property(Member::PictureNumber);
    const Picture* picture = selectedPicture();
    if (!picture)
        return Code::PictureNotFound;
    // Checked before the layout properties, so an incomplete picture answers PictureIncomplete
    // even if Alignment or LeftMargin is wrong as well.
    if (!picture->complete)
        return Code::PictureIncomplete;
    const int alignment = property(Member::Alignment);
    if (alignment < 0 || alignment > 2)
        return refuse(Code::BadParameter, QStringLiteral("Alignment: допустимо 0, 1 или 2"));
    const int margin = property(Member::LeftMargin);
    const int lineWidth = int(profile.pixelLineLength);
    // The picture's width counts only with alignment 0; otherwise the margin just must not be
    // negative. On a line of 576 points a picture 400 wide may have a margin of 176, but not 177.
    // The sum is taken in 64 bits because a margin near the integer limit would overflow. A
    // picture wider than the line fails with any margin, and std::max keeps the limit in the
    // message from going negative.
    if (margin < 0 || (alignment == 0 && qint64(margin) + picture->width > lineWidth))
        return refuse(Code::BadParameter, QStringLiteral("LeftMargin: допустимо от 0 до %1")
                                              .arg(std::max(0, lineWidth - picture->width)));
    return printItems({picturePrint(*picture, number, alignment, margin)});
}

int EmulatorState::printBarcode() {
    BarcodeRequest request;
    request.data = text(Member::Barcode);
    request.type = property(Member::BarcodeType);
    request.optionsEx = property(Member::BarcodeOptionsEx);
    request.alignment = property(Member::Alignment);
    // Bounded as a number first: a scale beyond an integer's range (or not a
    // number) becomes one just outside the allowed range, refused as such.
    const double scale = properties[index(Member::Scale)].toDouble();
    // With a limit of 1000, 1e12 becomes 1001, while -7 and NaN become -1; 99.6 rounds to 100. NaN
    // needs its own test since clamping does not remove it.
    request.scale =
        std::isnan(scale) ? -1 : qRound(std::clamp(scale, -1.0, double(maxBarcodeScale + 1)));
    request.height = property(Member::Height);
    request.correctionLevel = property(Member::CorrectionLevel);
    request.rows = property(Member::BarcodeRows);
    request.columns = property(Member::BarcodeColumns);
    request.pixelProportions = property(Member::BarcodePixelProportions);
    request.printText = property(Member::PrintBarcodeText);
    request.controlCode = properties[index(Member::BarcodeControlCode)].toBool();
    request.options = property(Member::BarcodeOptions);
    request.proportions = property(Member::BarcodeProportions);

    // From here on only barcode counts, not request: checkBarcode fills it and may have computed
    // an EAN-13 check digit.
    Barcode barcode;
    QString badParameter;
    if (const int code = checkBarcode(request, barcode, badParameter))
        return refuse(code, badParameter);
    // 0 prints and leaves the array alone; the other accepted values add to the array and print
    // nothing.
    if (request.optionsEx == 0)
        return printItems({barcodePrint(barcode, 0)});
    const BarcodeArray before = barcodes;
    if (const int code = barcodes.add(barcode))
        return code;
    if (const int stored = storeArray(barcodes, before))
        return stored;
    // The new barcode is the last one and numbers start at 1, so the count is its number.
    setSlot(Member::PictureNumber, barcodes.count());
    return Code::Ok;
}

int EmulatorState::clearBarcodeArray() {
    const BarcodeArray before = barcodes;
    // When clear() reports no change, nothing is stored and the answer is still Ok, whereas
    // deleteBarcode answers ArrayEmpty when there is nothing to delete.
    return barcodes.clear() ? storeArray(barcodes, before) : Code::Ok;
}

// Takes no number: only the last barcode can go, so the numbers of the others, which header lines
// refer to, do not shift.
int EmulatorState::deleteBarcode() {
    const BarcodeArray before = barcodes;
    return barcodes.deleteLast() ? storeArray(barcodes, before) : Code::ArrayEmpty;
}

int EmulatorState::getBarcodeArrayState() {
    // As with pictures, Count is the free space in bytes and PictureNumber the number of entries.
    setSlot(Member::Count, barcodes.freeBytes());
    setSlot(Member::PictureNumber, barcodes.count());
    return Code::Ok;
}

int EmulatorState::beginReport() {
    if (property(Member::ReportType) != pictureReport)
        return refuse(Code::BadParameter, QStringLiteral("ReportType: допустимо 21"));
    // reportNext is the index of the next record while a report is open and -1 otherwise. An open
    // report must be closed by endReport or clearOutput before another can begin.
    if (reportNext >= 0)
        return Code::StreamNotOpen;
    // An incomplete picture reports the rows that arrived, so that exporting
    // every picture still works and an import reproduces the picture.
    if (!selectedPicture())
        return Code::PictureNotFound;
    // PictureNumber is read only here, so changing it between records does not switch the report
    // to another picture.
    report = pictures.records(property(Member::PictureNumber));
    reportNext = 0;
    return Code::Ok;
}

int EmulatorState::getRecord() {
    if (reportNext < 0)
        return Code::StreamNotOpen;
    // A report of three records answers Ok three times, then NoMoreRecords on each further call.
    // It stays open until it is ended.
    if (reportNext >= report.size())
        return Code::NoMoreRecords;
    setSlot(Member::InboundStream, report[reportNext++]);
    return Code::Ok;
}

// May come before all records are read; the rest are dropped.
int EmulatorState::endReport() {
    if (reportNext < 0)
        return Code::StreamNotOpen;
    report.clear();
    reportNext = -1;
    return Code::Ok;
}

int EmulatorState::beginAdd() {
    if (property(Member::RecordType) != pictureRecords)
        return refuse(Code::BadParameter, QStringLiteral("RecordType: допустимо 3"));
    return pictures.beginAdding();
}

int EmulatorState::setRecord() {
    // The line length goes along with each record because the array itself does not know the
    // model's paper width.
    const int code = pictures.addRecord(text(Member::OutboundStream), int(profile.pixelLineLength));
    if (code == Code::BadRecord)
        return refuse(code, QStringLiteral("OutboundStream: запись не распознана"));
    return code;
}

// A picture that cannot be stored is taken back out of the array.
int EmulatorState::endAdd() {
    const int code = pictures.endAdding();
    // No import was open, so there is nothing to store or withdraw.
    if (code == Code::StreamNotOpen)
        return code;
    // A picture left incomplete stays in the array, as on the register.
    const int stored = changed(code);
    // changed() is given the import's own code, so a different answer means that storing failed.
    // PictureIncomplete comes back unchanged and the picture stays.
    if (stored != code)
        pictures.withdrawAdded();
    return stored;
}

// Closes both directions of the record exchange. The report is dropped first, whatever becomes of
// the import; a picture cut short here is kept incomplete and must be stored like one from endAdd.
int EmulatorState::clearOutput() {
    report.clear();
    reportNext = -1;
    if (!pictures.adding())
        return Code::Ok;
    pictures.abandonAdding();
    const int stored = changed();
    if (stored != Code::Ok)
        pictures.withdrawAdded();
    return stored;
}

} // namespace ecremu
