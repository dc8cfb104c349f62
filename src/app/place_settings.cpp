// The observing place kept between runs: its settings file read and written by hand.
#include "app/place_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "numbers/number_text.h"
#include "text/utf8.h"
#include "text/visible_text.h"

namespace varnel {

namespace {

constexpr std::string_view placeSection = "[Place]";
// Far more than the file this program writes; anything longer is not one of its files.
constexpr qint64 largestSettingsFile = 64 * 1024;

struct PlaceKeys {
    std::optional<bool> inUse;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<double> height;
    // Files saved before the sky and the instrument were kept have none of these: their
    // place stays, under the sky a new place gets.
    std::optional<double> sky;
    std::optional<Instrument> instrument;
    std::optional<double> reserve;
};

std::optional<bool> truthValue(std::string_view text) {
    if (text == "true") {
        return true;
    }
    if (text == "false") {
        return false;
    }
    return std::nullopt;
}

// Takes one "key=value" line of the place's section; false when it is not one.
bool takeKey(std::string_view key, std::string_view value, PlaceKeys& keys) {
    const auto take = [](auto& slot, auto parsed) {
        if (slot || !parsed) {
            return false;  // said twice, or not a value the key takes
        }
        slot = parsed;
        return true;
    };
    if (key == "inUse") {
        return take(keys.inUse, truthValue(value));
    }
    if (key == "latitude") {
        return take(keys.latitude, numberWithin(value, lowestLatitude, highestLatitude));
    }
    if (key == "longitude") {
        return take(keys.longitude, numberWithin(value, lowestLongitude, highestLongitude));
    }
    if (key == "height") {
        return take(keys.height, numberWithin(value, lowestHeight, highestHeight));
    }
    if (key == "sky") {
        return take(keys.sky, numberWithin(value, brightestSky, darkestSky));
    }
    if (key == "instrument") {
        return take(keys.instrument, parseInstrument(value));
    }
    if (key == "reserve") {
        return take(keys.reserve, numberWithin(value, leastReserve, mostReserve));
    }
    return true;  // a key of some later version: not ours to judge
}

// The file is the editor's alone, so one it may not read holds nothing it could keep;
// left so, QSaveFile would refuse to replace it at every change ("Existing file … is not
// writable"), since it keeps the mode of the file it replaces. Made the owner's to read
// and write, or where that is not allowed, taken away.
void makeReplaceable(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.isReadable()) {
        return;
    }
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        QFile::remove(path);
    }
}

// The place's sentences, shown in the criteria dialog's label, set a path in typographic
// quotes; every other message quotes a name or a path with quotedText.
std::string quoted(const QString& path) {
    return "\u201C" + visibleText(path.toStdString()) + "\u201D";
}

}  // namespace

std::string placeSettingsText(const PlaceFields& place) {
    std::string text(placeSection);
    text += "\ninUse=";
    text += place.inUse ? "true" : "false";
    text += "\nlatitude=" + realText(place.latitude);
    text += "\nlongitude=" + realText(place.longitude);
    text += "\nheight=" + realText(place.height);
    text += "\nsky=" + realText(place.sky);
    text += "\ninstrument=" + instrumentText(place.instrument);
    text += "\nreserve=" + realText(place.reserve);
    text += '\n';
    return text;
}

std::optional<PlaceFields> placeFromSettingsText(std::string_view text) {
    if (!isValidUtf8(text)) {
        return std::nullopt;
    }
    PlaceKeys keys;
    bool inPlace = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        line = trimSpaces(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            inPlace = line == placeSection;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        if (inPlace && !takeKey(trimSpaces(line.substr(0, equals)),
                                trimSpaces(line.substr(equals + 1)), keys)) {
            return std::nullopt;
        }
    }
    if (!keys.inUse || !keys.latitude || !keys.longitude || !keys.height) {
        return std::nullopt;
    }
    PlaceFields place{*keys.inUse, *keys.latitude, *keys.longitude, *keys.height};
    place.sky = keys.sky.value_or(place.sky);
    place.instrument = keys.instrument.value_or(place.instrument);
    place.reserve = keys.reserve.value_or(place.reserve);
    return place;
}

PlaceSettings::PlaceSettings()
    : PlaceSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                    QStringLiteral("/varnel-comet-editor.conf")) {}

PlaceFields PlaceSettings::read() const {
    QFile file(path_);
    if (!QFileInfo(path_).isFile() || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // One byte past the limit is asked for, so that a file of exactly 65536 bytes passes while a
    // longer one shows itself by yielding 65537.
    const QByteArray bytes = file.read(largestSettingsFile + 1);
    if (bytes.size() > largestSettingsFile || file.error() != QFileDevice::NoError) {
        return {};
    }
    return placeFromSettingsText(
               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        .value_or(PlaceFields{});
}

Result<void> PlaceSettings::write(const PlaceFields& place) const {
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder)) {
        return Failure{FailureKind::writeFailed,
                       "The place could not be saved: the folder " + quoted(folder) +
                           " could not be made. The editor uses it until it closes."};
    }
    makeReplaceable(path_);
    QSaveFile file(path_);
    const std::string text = placeSettingsText(place);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        return Failure{FailureKind::writeFailed, "The place could not be saved in " +
                                                     quoted(path_) + ": " +
                                                     file.errorString().toStdString() +
                                                     ". The editor uses it until it closes."};
    }
    return {};
}

}  // namespace varnel
