// The editor's settings file: the place kept between runs.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "app/place_fields.h"
#include "base/failure.h"

namespace varnel {

// The editor's settings file: an INI file of its own in the user's configuration folder,
// holding the place, its sky and the instrument and nothing else,
//
//   [Place]
//   inUse=true
//   latitude=48.1374
//   longitude=11.5755
//   height=520
//   sky=20.5
//   instrument=10x50
//   reserve=1
//
// A file that is missing, unreadable or damaged in any way gives no place, and is
// replaced whole by the next save.

// The text of a settings file holding `place`, and the place a text holds (nothing when
// the text is not one this program writes, or a value is out of range).
std::string placeSettingsText(const PlaceFields& place);
std::optional<PlaceFields> placeFromSettingsText(std::string_view text);

class PlaceSettings {
  public:
    // The file in the configuration folder of the running application.
    PlaceSettings();
    // A file of the caller's choosing.
    explicit PlaceSettings(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    // The place the file holds; an unset place when there is none to be read.
    PlaceFields read() const;
    // Replaces the file with one holding `place`, atomically; on failure the sentence
    // saying what failed.
    Result<void> write(const PlaceFields& place) const;

  private:
    QString path_;
};

}  // namespace varnel
