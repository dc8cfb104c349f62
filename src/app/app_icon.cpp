// The program's icon gathered from the theme or from the PNGs of every size under :/icons.
#include "app/app_icon.h"

#include <QDirIterator>

namespace varnel {

QIcon bundledApplicationIcon() {
    // One folder per size under :/icons, each with the same file name.
    QIcon icon;
    QDirIterator files(QStringLiteral(":/icons"), {QStringLiteral(VARNEL_APP_ID ".png")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        icon.addFile(files.next());
    }
    return icon;
}

QIcon applicationIcon() {
    return QIcon::fromTheme(QStringLiteral(VARNEL_APP_ID), bundledApplicationIcon());
}

}  // namespace varnel
