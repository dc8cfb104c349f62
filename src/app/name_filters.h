// A file dialog's filter in the "Desc|pat;pat" form turned into Qt's name filters, with
// "*.*" as every file and "*." as files without an extension.
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

namespace varnel {

// One entry of a file dialog's filter list, translated from the platform's syntax.
// The platform's "*.*" means every file, and "*." means files without an extension;
// Qt's wildcards can say neither, so "*.*" becomes "*" and "*." becomes a flag that
// the dialog's own filtering honours.
struct NameFilterEntry {
    QString description;   // shown in the dialog exactly as the command words it
    QStringList patterns;  // Qt wildcards, other than the no-extension marker
    bool noExtension = false;

    // The name filter for QFileDialog: the description followed by the wildcards that
    // let every file the entry accepts through ("*" when noExtension is set).
    QString qtNameFilter() const;
};

// "Desc|pat;pat|Desc|pat" as entries, in order. A description without a pattern
// after it stands for every file.
std::vector<NameFilterEntry> translateFilter(std::string_view platformFilter);

// True when the entry lets a file of this name (no folder) be shown.
bool entryAcceptsFile(const NameFilterEntry& entry, const QString& fileName);

// True for a name such as "Varnel Comets" or ".profile": no dot after its first character.
bool hasNoExtension(const QString& fileName);

}  // namespace varnel
