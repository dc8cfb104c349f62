// The file dialog's filter split into entries, and whether an entry shows a given file.
#include "app/name_filters.h"

#include <QDir>

namespace varnel {

namespace {

// Turns a filter string into entries and tests file names against them. translateFilter cuts the
// text at '|' into descriptions and pattern lists, cuts each list at ';', and lets addPattern sort
// the pieces into wildcards or the noExtension flag. The entries then serve two ends: qtNameFilter
// words them for the dialog, and entryAcceptsFile decides on a single name. splitAt keeps empty
// parts, so descriptions and patterns stay paired, and its views point into the caller's text.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void addPattern(NameFilterEntry& entry, std::string_view platformPattern) {
    const QString pattern = fromView(platformPattern).trimmed();
    if (pattern == QLatin1String("*.")) {
        entry.noExtension = true;
    } else if (pattern == QLatin1String("*.*")) {
        entry.patterns << QStringLiteral("*");
    } else if (!pattern.isEmpty()) {
        entry.patterns << pattern;
    }
}

}  // namespace

QString NameFilterEntry::qtNameFilter() const {
    const QString wildcards =
        noExtension || patterns.isEmpty() ? QStringLiteral("*") : patterns.join(QLatin1Char(' '));
    return description + QStringLiteral(" (") + wildcards + QLatin1Char(')');
}

std::vector<NameFilterEntry> translateFilter(std::string_view platformFilter) {
    std::vector<NameFilterEntry> entries;
    if (platformFilter.empty()) {
        return entries;
    }
    const std::vector<std::string_view> parts = splitAt(platformFilter, '|');
    // Parts come in pairs, so "A|*.txt|B" gives A with "*.txt" and B with no pattern part, which
    // the fallback below turns into "*".
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        NameFilterEntry entry;
        entry.description = fromView(parts[i]).trimmed();
        if (i + 1 < parts.size()) {
            for (std::string_view pattern : splitAt(parts[i + 1], ';')) {
                addPattern(entry, pattern);
            }
        }
        // An entry with only "*." keeps its list empty, since "*" here would let through names
        // that have an extension.
        if (!entry.noExtension && entry.patterns.isEmpty()) {
            entry.patterns << QStringLiteral("*");
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool hasNoExtension(const QString& fileName) {
    // lastIndexOf gives -1 without a dot and 0 for ".profile", and both count as no extension;
    // "a.txt" gives 1.
    return fileName.lastIndexOf(QLatin1Char('.')) <= 0;
}

bool entryAcceptsFile(const NameFilterEntry& entry, const QString& fileName) {
    // A name with an extension is not refused here: an entry may hold "*." beside other patterns,
    // which are tried next.
    if (entry.noExtension && hasNoExtension(fileName)) {
        return true;
    }
    for (const QString& pattern : entry.patterns) {
        if (QDir::match(pattern, fileName)) {
            return true;
        }
    }
    return false;
}

}  // namespace varnel
