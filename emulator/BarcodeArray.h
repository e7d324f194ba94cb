#pragma once

// The register's barcodes: the parameter checks of PrintBarcode and the array
// of barcodes that header lines refer to by number.

#include <QJsonArray>
#include <QList>
#include <QString>

namespace ecremu {

namespace BarcodeKind {
constexpr int Ean13 = 2;
constexpr int Pdf417 = 10;
constexpr int Qr = 84;
} // namespace BarcodeKind

constexpr int maxBarcodeScale = 1000; // per cent

// What PrintBarcode finds in the barcode properties.
struct BarcodeRequest {
    QString data;
    int type = 0;
    int optionsEx = 0; // 0 print, 1 add dynamic, 2 add static
    int alignment = 0;
    int scale = 100;
    int height = 0; // QR: the version
    int correctionLevel = 0;
    int rows = 0;
    int columns = 0;
    int pixelProportions = 0;
    int printText = 0;
    bool controlCode = false;
    int options =
        0; // BarcodeOptions: PDF-417 1 no proportions, 2 columns, 4 rows, 16 auto correction
    int proportions = 0; // BarcodeProportions
};

// How a barcode is drawn on the paper, as the register was told when it was
// printed or added.
struct BarcodeLook {
    int scale = 100;
    int height = 0; // QR: the version
    int correctionLevel = 0;
    bool autoCorrection = false;
    int rows = 0;    // 0: the register chooses
    int columns = 0; // 0: the register chooses
    int proportions = 0;
    bool checkDigit = false; // EAN-13: computed by the register
    friend bool operator==(const BarcodeLook&, const BarcodeLook&) = default;
};

struct Barcode {
    int type = 0;
    QString data;
    bool dynamic = false;
    int alignment = 0;
    bool printText = false;
    BarcodeLook look;
    friend bool operator==(const Barcode&, const Barcode&) = default;
};

// Checks a request as the register does; answers 0, or a result code with
// badParameter naming the refused parameter. An EAN-13 with automatic check
// digit gets it computed into barcode.
int checkBarcode(const BarcodeRequest& request, Barcode& barcode, QString& badParameter);

// The tape lines of a printed barcode.
QStringList renderBarcode(const Barcode& barcode);
// Its symbology as the tape file names it: "QR", "PDF417", "EAN13".
QString symbologyName(int type);

class BarcodeArray {
public:
    static constexpr int capacityBytes = 4096;
    static constexpr int maxBarcodes = 255;

    int count() const { return static_cast<int>(barcodes.size()); }
    int freeBytes() const;
    const Barcode* at(int number) const; // 1-based
    const QList<Barcode>& all() const { return barcodes; }

    int add(const Barcode& barcode); // a result code
    bool deleteLast();
    bool clear();

    QJsonArray toJson() const;
    // Replaces the array; false with a reason when the JSON has a wrong shape
    // or holds barcodes the register would refuse or more than its capacity.
    bool fromJson(const QJsonArray& array, QString& error);

private:
    static qint64 cost(const Barcode& barcode);
    QList<Barcode> barcodes;
};

} // namespace ecremu
