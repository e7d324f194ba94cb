/*
 * Maps a result code to the Russian message for it. The texts are fixed apart from the fallback,
 * which carries the number, so every code gets a non-empty description and the function never
 * fails.
 */
#include "ResultCodes.h"

namespace ecremu {

QString describeResult(int code) {
    switch (code) {
    case Code::Ok:
        return QStringLiteral("Ошибок нет");
    case Code::NoConnection:
        return QStringLiteral("Нет связи");
    case Code::BadParameter:
        return QStringLiteral("Некорректное значение параметра");
    case Code::ValueOutOfRange:
        return QStringLiteral("Значение вне допустимого диапазона");
    case Code::TextTooLong:
        return QStringLiteral("Длина текста превышает допустимую");
    // Matched by its bare number, unlike its neighbours; a named code with the same value would
    // clash as a duplicate case.
    case -6:
        return QStringLiteral("Не поддерживается в данной версии");
    case Code::NoPictureArray:
        return QStringLiteral("Не поддерживается в данном режиме устройства");
    case Code::WrongMode:
        return QStringLiteral("Команда не поддерживается в данном режиме ККТ");
    case Code::NoMoreRecords:
        return QStringLiteral("Нет больше записей");
    // Covers both limits of PictureArray, the number of pictures and the bytes they take.
    case Code::PictureArrayFull:
        return QStringLiteral("Массив картинок переполнен");
    case Code::PictureFileError:
        return QStringLiteral("Не удалось прочитать файл картинки");
    case Code::PictureNotFound:
        return QStringLiteral("Картинка с таким номером отсутствует");
    case Code::PictureTooWide:
        return QStringLiteral("Ширина картинки больше ширины строки печати");
    case Code::ArrayEmpty:
        return QStringLiteral("Массив пуст");
    case Code::BarcodeArrayFull:
        return QStringLiteral("Массив штрихкодов переполнен");
    // The text speaks of a wrong order of exchange commands, which also fits beginAdding: it
    // answers this code when an exchange is already open.
    case Code::StreamNotOpen:
        return QStringLiteral("Неверная последовательность команд обмена");
    case Code::BadRecord:
        return QStringLiteral("Неверный формат записи");
    case Code::CharacterNotInSet:
        return QStringLiteral("Текст содержит символы, отсутствующие в кодовой странице ККТ");
    // endAdding answers this when fewer rows arrived than the header announced.
    case Code::PictureIncomplete:
        return QStringLiteral("Картинка добавлена не полностью");
    case Code::StorageError:
        return QStringLiteral("Ошибка записи в память ККТ");
    case Code::PrinterError:
        return QStringLiteral("Ошибка печатающего устройства");
    case Code::NotSupported:
        return QStringLiteral("Параметр не поддерживается в этой модели ККТ");
    case Code::ReadOnly:
        return QStringLiteral("Параметр доступен только для чтения");
    // Keeps an unlisted code recognisable by putting its number into the text.
    default:
        return QStringLiteral("Ошибка ККТ, код %1").arg(code);
    }
}

} // namespace ecremu
